// The line store on a 1 GiB log of lines of about 100 bytes, made once in the temporary folder
// and read from the page cache: opening it (map and line index) beside `wc -l` on the same file,
// the index's bytes per line, GetLine, and what the guard of mapped reads costs.
#include "engine/clTextList.h"
#include "platform/lineindex.h"
#include "platform/mappedtext.h"
#include "bench/childtiming.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <stdexcept>

namespace {

using bench::Clock;
using bench::secondsSince;
using bench::wcSeconds;

// The sample log, removed when the program ends.
class SampleLog
{
public:
    static const SampleLog &get()
    {
        static const SampleLog log;
        return log;
    }
    const QString &path() const { return m_path; }
    QByteArray localPath() const { return QFile::encodeName(m_path); }

private:
    SampleLog()
        : m_path(QDir::temp().filePath(QStringLiteral("corvana_bench_%1.log").arg(::getpid())))
    {
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the sample log");
        std::mt19937 random(1);
        QByteArray block;
        for (int line = 0; block.size() < (8 << 20); ++line) {
            QByteArray text = "2024-05-17 12:" + QByteArray::number(10 + line % 50) + ":07.123 INFO [worker-"
                              + QByteArray::number(line % 16) + "] request " + QByteArray::number(line) + " ";
            text += QByteArray(int(random() % 60), char('a' + random() % 26));
            block += text + '\n';
        }
        for (qint64 written = 0; written < (1LL << 30); written += block.size())
            file.write(block);
    }
    ~SampleLog() { QFile::remove(m_path); }

    QString m_path;
};

// Each round: wc -l, then the store opening the same file; the time is the store's.
void BM_OpenLogBesideWc(benchmark::State &state)
{
    const SampleLog &log = SampleLog::get();
    double wcTotal = 0;
    double openTotal = 0;
    std::int64_t lines = 0;
    for (auto _ : state) {
        wcTotal += wcSeconds(log.localPath());
        const auto start = Clock::now();
        auto list = std::make_unique<TTextList>(log.path(), QDir::tempPath());
        list->Load();
        const double seconds = secondsSince(start);
        lines = list->Count();
        state.SetIterationTime(seconds);
        openTotal += seconds;
        list.reset(); // unmapping is not part of opening
    }
    state.counters["lines"] = double(lines);
    state.counters["wc_ms"] = wcTotal * 1000 / double(state.iterations());
    state.counters["open_ms"] = openTotal * 1000 / double(state.iterations());
    state.counters["open_per_wc"] = openTotal / wcTotal;
}
BENCHMARK(BM_OpenLogBesideWc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Map and index over a given number of slices (threads); 0: as many as the store takes.
void BM_MapAndIndex(benchmark::State &state)
{
    const SampleLog &log = SampleLog::get();
    platform::LineIndexOptions options;
    const QFileInfo info(log.path());
    for (std::int64_t i = 1; i < state.range(0); ++i)
        options.sliceBorders.push_back(std::uint64_t(info.size() / state.range(0) * i));
    if (state.range(0) == 1)
        options.sliceBorders.push_back(std::uint64_t(info.size())); // past the end: one slice
    std::size_t indexBytes = 0;
    std::uint32_t lines = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto map = std::make_unique<platform::MappedTextFile>(log.path(), options);
        state.SetIterationTime(secondsSince(start));
        indexBytes = map->indexBytes();
        lines = map->count();
        map.reset();
    }
    state.counters["index_bytes_per_line"] = double(indexBytes) / double(lines);
}
BENCHMARK(BM_MapAndIndex)->Arg(0)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Line numbers to read: at random over the whole file (argument 0: every read misses the
// caches, so it shows the memory's latency), or over 4096 lines that stay cached (argument 1:
// the code's own cost).
std::vector<std::int32_t> linesToRead(const benchmark::State &state, std::int64_t count)
{
    std::mt19937 random(5);
    const std::uint64_t span = state.range(0) == 0 ? std::uint64_t(count) : 4096;
    std::vector<std::int32_t> lines(1 << 16);
    for (auto &line : lines)
        line = std::int32_t(random() % span);
    return lines;
}

// Reads lines by number, as given by linesToRead, one per round.
template<typename Read>
void readLines(benchmark::State &state, std::int64_t count, const Read &read)
{
    const std::vector<std::int32_t> lines = linesToRead(state, count);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read(lines[next]));
        next = (next + 1) & (lines.size() - 1);
    }
}

void BM_GetLine(benchmark::State &state)
{
    TTextList list(SampleLog::get().path(), QDir::tempPath());
    list.Load();
    readLines(state, list.Count(), [&](std::int32_t line) { return list.GetLine(line, 1); });
}
BENCHMARK(BM_GetLine)->Arg(0)->Arg(1);

// The same copy of a line out of the mapping, with the fault guard and without it.
void BM_LineGuarded(benchmark::State &state)
{
    const platform::MappedTextFile map(SampleLog::get().path());
    readLines(state, map.count(), [&](std::int32_t line) { return map.line(std::uint32_t(line)); });
}
BENCHMARK(BM_LineGuarded)->Arg(0)->Arg(1);

void BM_LineUnguarded(benchmark::State &state)
{
    const platform::MappedTextFile map(SampleLog::get().path());
    readLines(state, map.count(), [&](std::int32_t line) {
        const char *start = map.lineStart(std::uint32_t(line));
        return QByteArray(start, platform::findLineEnd(start, map.end()) - start);
    });
}
BENCHMARK(BM_LineUnguarded)->Arg(0)->Arg(1);

} // namespace
