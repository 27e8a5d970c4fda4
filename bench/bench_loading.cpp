// The main window's loading road on a 1 GiB log of lines of about 100 bytes, made once in the
// temporary folder and read from the page cache, beside `wc -l` on the same file in the same run.
#include "bench/generatedlog.h"
#include "bench/loadround.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The sample log, removed when the program ends.
class SampleLog
{
public:
    static const SampleLog &get()
    {
        static const SampleLog log;
        return log;
    }
    QString path() const { return m_folder.filePath(QStringLiteral("sample.log")); }

private:
    SampleLog()
    {
        if (!m_folder.isValid() || !bench::writeGeneratedLog(path(), 1ULL << 30))
            throw std::runtime_error("cannot write the sample log");
    }

    QTemporaryDir m_folder{QDir::temp().filePath(QStringLiteral("corvana_bench_XXXXXX"))};
};

// Each round: wc -l, then the loading road on the same file; the time is the road's.
void BM_LoadingRoadBesideWc(benchmark::State &state)
{
    const SampleLog &log = SampleLog::get();
    const QByteArray localPath = QFile::encodeName(log.path());
    QTemporaryDir temp;
    TempFolder = temp.path() + QLatin1Char('/');
    TLogLoader loader;
    const TLoadOptions options;
    double wcTotal = 0, openTotal = 0;
    bench::LoadRound round;
    for (auto _ : state) {
        wcTotal += bench::wcSeconds(localPath);
        round = bench::loadRound(loader, log.path(), options);
        if (round.outcome != TLoadOutcome::Loaded) {
            state.SkipWithError("the sample log could not be loaded");
            break;
        }
        state.SetIterationTime(round.seconds);
        openTotal += round.seconds;
    }
    state.counters["lines"] = double(round.lines);
    state.counters["wc_ms"] = wcTotal * 1000 / double(state.iterations());
    state.counters["open_ms"] = openTotal * 1000 / double(state.iterations());
    state.counters["open_per_wc"] = openTotal / wcTotal;
    state.counters["bytes_per_line"] = round.bytesPerLine;
}
BENCHMARK(BM_LoadingRoadBesideWc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The line records alone, built over the store of the sample log.
void BM_BuildLineRecords(benchmark::State &state)
{
    TTextList store(SampleLog::get().path(), QDir::tempPath());
    store.Load();
    TStringObjectArray records;
    for (auto _ : state) {
        BuildLineRecords(records, store, store.Count());
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["lines"] = double(store.Count());
}
BENCHMARK(BM_BuildLineRecords)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
