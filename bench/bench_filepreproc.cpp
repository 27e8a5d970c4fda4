// A whole log run through the sample file processor and its output opened, beside `cp` of the
// same file plus the open of the output, on a generated log of 1 GiB (CORVANA_BENCH_BYTES sets
// another size) in the temporary folder. All read from the page cache. The ratio of the two
// sums follows the table; the processor streams, so its memory stays bounded (peak RSS grows by
// the line index of the open only).
#include "bench/generatedlog.h"
#include "bench/loadround.h"
#include "plugins/filepreprocessing.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

struct Fixture
{
    QTemporaryDir dir;
    QString log, cpCopy, outFolder;
    TPreprocEntry processor;

    Fixture()
    {
        const char *size = std::getenv("CORVANA_BENCH_BYTES");
        const std::uint64_t bytes = size ? std::strtoull(size, nullptr, 10) : (1ull << 30);
        log = dir.filePath(QStringLiteral("generated.log"));
        cpCopy = dir.filePath(QStringLiteral("copied.log"));
        outFolder = dir.path() + QStringLiteral("/out/");
        QDir().mkpath(outFolder);
        TempFolder = dir.path() + QLatin1Char('/');
        if (!bench::writeGeneratedLog(log, bytes))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(log));
        processor.idx = 1; // ids 0 and -1 name no usable processor
        processor.sDllFn = QStringLiteral(CORVANA_SAMPLE_PROCESSOR);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

TLogLoader::Hooks answeringYes()
{
    TLogLoader::Hooks hooks;
    hooks.Ask = [](const MsgDialogQuestion &) { return 1; };
    return hooks;
}

long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_Cp(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(f.cpCopy);
        state.ResumeTiming();
        if (QProcess::execute(QStringLiteral("cp"), {f.log, f.cpCopy}) != 0)
            state.SkipWithError("cp failed");
    }
}

void BM_OpenOutput(benchmark::State &state)
{
    Fixture &f = fixture();
    TLogLoader loader(answeringYes());
    for (auto _ : state) {
        const bench::LoadRound round = bench::loadRound(loader, f.log, TLoadOptions());
        if (round.outcome != TLoadOutcome::Loaded)
            state.SkipWithError("open failed");
    }
    bench::releaseView();
}

void BM_PreProcessAndOpen(benchmark::State &state)
{
    Fixture &f = fixture();
    TLogLoader loader(answeringYes());
    const long before = peakRssKiB();
    for (auto _ : state) {
        state.PauseTiming();
        bench::releaseView();
        QFile::remove(f.outFolder + QStringLiteral("generated.log.out"));
        state.ResumeTiming();
        const TFilePreProcResult result = RunFilePreProcessor(&f.processor, f.log, f.outFolder);
        if (result.Status != TFilePreProcStatus::Done) {
            state.SkipWithError("processor failed");
            break;
        }
        const bench::LoadRound round = bench::loadRound(loader, result.OutputPath, TLoadOptions());
        if (round.outcome != TLoadOutcome::Loaded)
            state.SkipWithError("open failed");
    }
    state.counters["peak_rss_growth_MiB"] = double(peakRssKiB() - before) / 1024.0;
    bench::releaseView();
}

BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_OpenOutput)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PreProcessAndOpen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Keeps each benchmark's mean real time, for the ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (!run.error_occurred)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / 1000.0;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto find = [&](const char *prefix) {
        for (const auto &[name, value] : reporter.seconds)
            if (name.rfind(prefix, 0) == 0)
                return value;
        return 0.0;
    };
    const double cp = find("BM_Cp"), open = find("BM_OpenOutput"), run = find("BM_PreProcessAndOpen");
    if (cp > 0 && open > 0 && run > 0)
        std::printf("pre-process + open %.3f s; cp + open %.3f s; ratio %.2f (target at most 1.5)\n", run, cp + open,
                    run / (cp + open));
    return 0;
}
