// Following a growing log with all fifteen slots applied: one reload takes 10,000 new lines into
// a log of 1 million and of 50 million lines (growth into the store, records, slot scans over the
// new lines). The cost should follow the growth: about the same on both logs.
// The logs are generated into $CORVANA_BENCH_DIR (default: <temp>/corvana-bench) and grow there;
// each run starts from a fresh copy of its first lines.
#include "generatedlog.h"

#include "engine/clTextList.h"
#include "engine/livereload.h"
#include "engine/logloader.h"
#include "filters/filterscans.h"
#include "filters/growthscan.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::int64_t NewLines = 10000;

QString benchFolder()
{
    QString folder = qEnvironmentVariable("CORVANA_BENCH_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/corvana-bench");
    QDir().mkpath(folder);
    return folder;
}

void appendLines(QFile &file, std::uint64_t first, std::uint64_t count)
{
    QByteArray block;
    for (std::uint64_t i = first; i < first + count; ++i) {
        block += bench::generatedLogLine(i);
        block += '\n';
        if (block.size() >= (1 << 22)) {
            file.write(block);
            block.clear();
        }
    }
    file.write(block);
}

// A log of Lines lines, opened, with every slot applied.
struct FollowedLog
{
    explicit FollowedLog(std::int64_t Lines) : next(std::uint64_t(Lines))
    {
        path = benchFolder() + QStringLiteral("/followed-%1.log").arg(Lines);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        appendLines(file, 0, std::uint64_t(Lines));
        file.close();
        store = std::make_unique<TTextList>(path, chunks.path());
        store->Load();
        BuildLineRecords(records, *store, store->Count());
        slotTable = bench::benchFilterSlots();
        if (!filters::FilterScans(data()).ScanFilterModeSlots(AllSlotMaskBits, 0))
            std::abort();
    }
    ~FollowedLog() { QFile::remove(path); }
    filters::FilterData data() { return {*store, records, filterResult, searchResult, slotTable, areaInResult}; }
    void grow(std::int64_t Lines)
    {
        QFile file(path);
        if (!file.open(QIODevice::Append))
            std::abort();
        appendLines(file, next, std::uint64_t(Lines));
        next += std::uint64_t(Lines);
    }
    // What the main window's reload does with the engine.
    void reload()
    {
        const TReloadGrowth growth = TakeGrowth(*store);
        if (growth.Status != TReloadGrowth::Added)
            std::abort();
        const auto firstNew = std::int32_t(records.size()) - growth.ReplacedRows;
        if (growth.ReplacedRows > 0)
            filters::ForgetReplacedLines(data(), firstNew, false);
        AppendLineRecords(records, *store, growth.FirstNewChunk);
        if (!filters::ScanGrownLines(data(), AllSlotMaskBits, firstNew))
            std::abort();
    }

    QString path;
    QTemporaryDir chunks;
    std::unique_ptr<TTextList> store;
    TStringObjectArray records;
    TCardinalArray filterResult, searchResult;
    TFilterSlots slotTable;
    bool areaInResult = false;
    std::uint64_t next;
};

void BM_Reload10000Lines(benchmark::State &state)
{
    FollowedLog log(state.range(0));
    // Switching live mode on makes room for the records to come (the record array is sized
    // exactly at the open): the one copy of it that following takes, timed apart.
    QElapsedTimer liveOn;
    liveOn.start();
    ReserveLineRecordRoom(log.records);
    state.counters["live_on_ms"] = double(liveOn.nsecsElapsed()) / 1e6;
    log.grow(NewLines);
    QElapsedTimer first;
    first.start();
    log.reload();
    state.counters["first_reload_ms"] = double(first.nsecsElapsed()) / 1e6;
    for (auto _ : state) {
        state.PauseTiming();
        log.grow(NewLines);
        state.ResumeTiming();
        log.reload();
    }
    state.counters["result_lines"] = double(log.filterResult.size());
    state.counters["chunks"] = double(log.store->NoOfFiles());
}
BENCHMARK(BM_Reload10000Lines)->Arg(1'000'000)->Arg(50'000'000)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace
