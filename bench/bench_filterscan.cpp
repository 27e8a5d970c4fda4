// Slot scans and the text search over a generated log of about 1 GiB in the page cache, each
// beside grep on the same file in the same run: one slot with a rare and with a frequent word,
// case-insensitive, all fifteen slots together, and a text search that finds nothing.
#include "scanbench.h"

#include "filters/textsearch.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr std::uint64_t LogBytes = std::uint64_t(1) << 30;
const char *const RareWord = "timeout";  // on one line in 200,000
const char *const FrequentWord = "INFO"; // on every other line
const char *const MissingWord = "segfault";

// About 100 bytes a line, like a service log, made from the line number.
QByteArray logLine(std::uint64_t i)
{
    static const char *const levels[] = {"INFO ", "DEBUG", "INFO ", "WARN ", "INFO ", "ERROR", "INFO ", "TRACE"};
    static const char *const users[] = {"alice", "bob", "carol", "dave", "erin"};
    char text[192];
    const int length = std::snprintf(
        text, sizeof text,
        "2024-05-%02u %02u:%02u:%02u.%03u [%s] worker-%02u Request %010llu handled in %u ms user=%s "
        "path=/api/v1/items/%u%s\n",
        unsigned(1 + i / 2'000'000 % 28), unsigned(i / 360'000 % 24), unsigned(i / 6'000 % 60), unsigned(i / 100 % 60),
        unsigned(i * 7 % 1000), levels[i % 8], unsigned(i % 16), static_cast<unsigned long long>(i),
        unsigned(i * 13 % 997), users[i % 5], unsigned(i % 100'000), i % 200'000 == 77 ? " timeout" : "");
    return QByteArray(text, length);
}

// One log for the whole run, written once and removed at the end.
struct GeneratedLog
{
    GeneratedLog()
    {
        path = folder.filePath(QStringLiteral("generated.log"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        QByteArray block;
        for (std::uint64_t i = 0, written = 0; written < LogBytes; ++i) {
            block += logLine(i);
            if (block.size() >= (1 << 20)) {
                written += std::uint64_t(block.size());
                file.write(block);
                block.clear();
            }
        }
        file.write(block);
        file.close();
        opened = std::make_unique<bench::OpenedLog>(path);
    }
    QTemporaryDir folder;
    QString path;
    std::unique_ptr<bench::OpenedLog> opened;
};

GeneratedLog &generatedLog()
{
    static GeneratedLog log;
    return log;
}

std::int64_t grepCount(const QStringList &options, const char *word)
{
    QProcess grep;
    grep.start(QStringLiteral("grep"), options + QStringList{QString::fromLatin1(word), generatedLog().path});
    grep.waitForFinished(-1);
    return grep.readAllStandardOutput().trimmed().toLongLong();
}

void grepBench(benchmark::State &state, const QStringList &options, const char *word)
{
    generatedLog(); // written before the clock runs
    std::int64_t lines = 0;
    for (auto _ : state)
        lines = grepCount(options, word);
    state.counters["lines"] = double(lines);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(LogBytes));
}

// Puts the slots into slots 1, 2, ... of the log's table, the others emptied; their mask.
std::uint32_t installSlots(bench::OpenedLog &log, const std::vector<TFilterConfig> &slotTable)
{
    for (TFilterConfig &slot : log.slotTable)
        InitFilterConfig(slot);
    std::uint32_t mask = 0;
    for (std::size_t k = 0; k < slotTable.size(); ++k) {
        log.slotTable[int(k) + 1] = slotTable[k];
        mask |= SlotMaskBit(int(k) + 1);
    }
    return mask;
}

void applySlots(benchmark::State &state, const std::vector<TFilterConfig> &slotTable)
{
    bench::OpenedLog &log = *generatedLog().opened;
    const std::uint32_t mask = installSlots(log, slotTable);
    for (auto _ : state) {
        state.PauseTiming();
        log.reset();
        state.ResumeTiming();
        filters::FilterScans(log.data()).ScanFilterModeSlots(mask, 0);
    }
    state.counters["lines"] = double(log.filterResult.size());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(LogBytes));
}

void BM_GrepF_Rare(benchmark::State &state) { grepBench(state, {"-c", "-F"}, RareWord); }
void BM_GrepF_Frequent(benchmark::State &state) { grepBench(state, {"-c", "-F"}, FrequentWord); }
void BM_GrepIF_Rare(benchmark::State &state) { grepBench(state, {"-c", "-i", "-F"}, RareWord); }
void BM_GrepIF_Frequent(benchmark::State &state) { grepBench(state, {"-c", "-i", "-F"}, FrequentWord); }
void BM_GrepF_Missing(benchmark::State &state) { grepBench(state, {"-c", "-F"}, MissingWord); }

void BM_OneSlot_Rare(benchmark::State &state) { applySlots(state, {bench::benchSlot(RareWord, true)}); }
void BM_OneSlot_Frequent(benchmark::State &state) { applySlots(state, {bench::benchSlot(FrequentWord, true)}); }
void BM_OneSlotCaseless_Rare(benchmark::State &state) { applySlots(state, {bench::benchSlot(RareWord, false)}); }
void BM_OneSlotCaseless_Frequent(benchmark::State &state)
{
    applySlots(state, {bench::benchSlot(FrequentWord, false)});
}

// Fifteen slots as a user sets them up: levels, users, words that occur rarely or never, some
// case-insensitive, two with additional patterns.
std::vector<TFilterConfig> fifteenSlots()
{
    static const char *const patterns[] = {"error", "WARN", RareWord, "user=bob", "handled in 99", "worker-03",
                                           "path=/api/v2", "TRACE", "exception", "user=erin", "Request 00001",
                                           "denied", "ms user=carol", "items/4242", "fatal"};
    std::vector<TFilterConfig> slotTable;
    for (int n = 0; n < 15; ++n)
        slotTable.push_back(bench::benchSlot(QString::fromLatin1(patterns[n]), n % 3 == 0));
    slotTable[3].bAddFilter = true;
    slotTable[3].aAddFilter[1].sFilter = QStringLiteral("items/1");
    slotTable[8].bAddFilter = true;
    slotTable[8].bAddFilterAnd = false;
    slotTable[8].aAddFilter[1].sFilter = QStringLiteral("stack trace");
    return slotTable;
}

void BM_FifteenSlots(benchmark::State &state) { applySlots(state, fifteenSlots()); }

// Fifteen slots together against one slot: the rare-word slot, the frequent-word slot and each
// of the fifteen alone (their mean), taken in turns so that all meet the same load on the
// machine; the fastest of each is compared.
void BM_FifteenSlotsAgainstOne(benchmark::State &state)
{
    bench::OpenedLog &log = *generatedLog().opened;
    const auto timedApply = [&](const std::vector<TFilterConfig> &slotTable) {
        const std::uint32_t mask = installSlots(log, slotTable);
        log.reset();
        QElapsedTimer timer;
        timer.start();
        filters::FilterScans(log.data()).ScanFilterModeSlots(mask, 0);
        return double(timer.nsecsElapsed()) / 1e6;
    };
    const std::vector<TFilterConfig> rare{bench::benchSlot(RareWord, true)},
        frequent{bench::benchSlot(FrequentWord, true)}, fifteen = fifteenSlots();
    double fastestRare = 1e9, fastestFrequent = 1e9, fastestFifteen = 1e9;
    std::vector<double> fastestAlone(fifteen.size(), 1e9);
    for (auto _ : state) {
        fastestRare = std::min(fastestRare, timedApply(rare));
        fastestFrequent = std::min(fastestFrequent, timedApply(frequent));
        fastestFifteen = std::min(fastestFifteen, timedApply(fifteen));
        for (std::size_t k = 0; k < fifteen.size(); ++k)
            fastestAlone[k] = std::min(fastestAlone[k], timedApply({fifteen[k]}));
    }
    double alone = 0;
    for (const double ms : fastestAlone)
        alone += ms;
    state.counters["fifteen_ms"] = fastestFifteen;
    state.counters["rare_ms"] = fastestRare;
    state.counters["frequent_ms"] = fastestFrequent;
    state.counters["alone_mean_ms"] = alone / double(fastestAlone.size());
    state.counters["ratio_rare"] = fastestFifteen / fastestRare;
    state.counters["ratio_frequent"] = fastestFifteen / fastestFrequent;
    state.counters["ratio_alone_mean"] = fastestFifteen / (alone / double(fastestAlone.size()));
    state.counters["ratio_alone_sum"] = fastestFifteen / alone;
}

// A search that finds nothing reads every line, the longest a search takes.
void BM_TextSearch_Missing(benchmark::State &state)
{
    bench::OpenedLog &log = *generatedLog().opened;
    const std::int64_t rows = std::int64_t(log.records.size());
    bool found = true;
    for (auto _ : state)
        found = filters::SearchGridRows(*log.store, log.records, nullptr, {MissingWord, true, true, -1, rows}).Row.has_value();
    state.counters["found"] = found;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(LogBytes));
}

void BM_TextSearchCaseless_Missing(benchmark::State &state)
{
    bench::OpenedLog &log = *generatedLog().opened;
    const std::int64_t rows = std::int64_t(log.records.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            filters::SearchGridRows(*log.store, log.records, nullptr, {MissingWord, false, true, -1, rows}));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(LogBytes));
}

} // namespace

BENCHMARK(BM_GrepF_Rare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_OneSlot_Rare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_GrepF_Frequent)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_OneSlot_Frequent)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_GrepIF_Rare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_OneSlotCaseless_Rare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_GrepIF_Frequent)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_OneSlotCaseless_Frequent)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_FifteenSlots)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_FifteenSlotsAgainstOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_GrepF_Missing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_TextSearch_Missing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_TextSearchCaseless_Missing)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
