// The hex viewer's tools on a cached file of 1 GiB: the file search for a rare and for a frequent
// pattern beside `grep -c -F`, the CRCs over the whole gigabyte on one core, and the saves beside
// `cp`.
#include "hexdump/datafile.h"
#include "hexdump/savethread.h"
#include "hexdump/search.h"
#include "hexdump/u_crc.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using nibblet::DataFileOpen;
using nibblet::OpenDataFile;

namespace {

constexpr std::int64_t kBlock = 16 << 20;
constexpr int kBlocks = 64; // 1 GiB
const char kRare[] = "NEEDLE-7781-once";
const char kFrequent[] = "ERROR";

// Lines of lower-case words; every 4 KiB or so a line with ERROR; the rare pattern once, near the end.
struct GigFile
{
    GigFile()
    {
        path = dir.filePath("hextools-1g.bin");
        std::mt19937 rng(8103);
        QByteArray block(kBlock, ' ');
        for (qsizetype i = 0; i < kBlock; ++i) {
            const unsigned r = rng() % 64;
            block[i] = r < 52 ? char('a' + r % 26) : r < 62 ? ' ' : '\n';
        }
        for (std::int64_t at = 100; at + 8 < kBlock; at += 3000 + rng() % 2000)
            block.replace(at, 5, kFrequent);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the benchmark file");
        for (int b = 0; b < kBlocks; ++b) {
            if (b == kBlocks - 1)
                block.replace(kBlock - 100, qsizetype(sizeof kRare - 1), kRare);
            f.write(block);
        }
        f.close();
        frequentPerBlockOnly = block.count(kFrequent);
    }
    QTemporaryDir dir;
    QString path;
    qsizetype frequentPerBlockOnly = 0;
};

GigFile &gig()
{
    static GigFile file;
    return file;
}

QByteArray ProgramOutput()
{
    QFile f(gig().dir.filePath("program.out"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// Wall time of a program, its output into a file: grep treats /dev/null as -q and stops at
// its first hit.
double RunSeconds(std::vector<const char *> argv)
{
    static const QByteArray out = QFile::encodeName(gig().dir.filePath("program.out"));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, nullptr, const_cast<char *const *>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads the file once, so every run finds it in the page cache.
void WarmCache()
{
    QFile f(gig().path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read the benchmark file");
    QByteArray buffer(8 << 20, Qt::Uninitialized);
    while (f.read(buffer.data(), buffer.size()) > 0) {
    }
}

void Search(benchmark::State &state, const char *pattern)
{
    GigFile &f = gig();
    std::int64_t hits = 0;
    for (auto _ : state) {
        DataFileOpen open = OpenDataFile(f.path);
        nibblet::ChunkedSearch search(*open.source, QByteArray(pattern), 0);
        hits = 0;
        for (auto hit = search.Next(); hit.offset >= 0; hit = search.Next())
            ++hits;
    }
    state.counters["hits"] = double(hits);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kBlock * kBlocks);
}

void Grep(benchmark::State &state, const char *pattern)
{
    GigFile &f = gig();
    const QByteArray path = QFile::encodeName(f.path);
    for (auto _ : state) {
        const double s = RunSeconds({"grep", "-c", "-F", pattern, path.constData()});
        if (s < 0) {
            state.SkipWithError("cannot start grep");
            return;
        }
        state.SetIterationTime(s);
    }
    state.counters["lines"] = ProgramOutput().toDouble();
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kBlock * kBlocks);
}

// The whole file is read once before, so every run finds it cached.
void BM_FileSearch_Rare(benchmark::State &state) { Search(state, kRare); }
void BM_FileSearch_Frequent(benchmark::State &state) { Search(state, kFrequent); }
void BM_GrepCF_Rare(benchmark::State &state) { Grep(state, kRare); }
void BM_GrepCF_Frequent(benchmark::State &state) { Grep(state, kFrequent); }

void Save(benchmark::State &state, nibblet::SaveFormat format)
{
    GigFile &f = gig();
    nibblet::SaveRequest request;
    request.source = OpenDataFile(f.path).source;
    request.length = request.source->Size();
    request.target = f.dir.filePath("saved.out");
    request.format = format;
    request.prefix = QStringLiteral("0x");
    request.shownFile = f.path;
    for (auto _ : state) {
        const nibblet::SaveOutcome outcome = nibblet::SaveBytes(request);
        if (!outcome.ok) {
            state.SkipWithError(outcome.error.toStdString().c_str());
            return;
        }
    }
    QFile::remove(request.target);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * request.length);
}

void BM_Cp_1GiB(benchmark::State &state)
{
    GigFile &f = gig();
    const QByteArray from = QFile::encodeName(f.path), to = QFile::encodeName(f.dir.filePath("copied.out"));
    for (auto _ : state)
        state.SetIterationTime(RunSeconds({"cp", from.constData(), to.constData()}));
    QFile::remove(QString::fromLocal8Bit(to));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kBlock * kBlocks);
}
void BM_SaveBinary_1GiB(benchmark::State &state) { Save(state, nibblet::SaveFormat::Binary); }
void BM_SaveHexText_1GiB(benchmark::State &state) { Save(state, nibblet::SaveFormat::HexText); }
void BM_SaveCsv_1GiB(benchmark::State &state) { Save(state, nibblet::SaveFormat::Csv); }

template <typename Fn>
void Crc(benchmark::State &state, Fn fn)
{
    QByteArray data(std::int64_t(1) << 30, '\0');
    std::mt19937 rng(8106);
    for (qsizetype i = 0; i < data.size(); i += 4096)
        data[i] = char(rng());
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    for (auto _ : state)
        benchmark::DoNotOptimize(fn(p, data.size()));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * data.size());
}

void BM_Crc32Standard_1GiB(benchmark::State &state)
{
    Crc(state, [](const unsigned char *p, std::int64_t n) { return nibblet::Crc32Reflected(~0u, p, n, true); });
}
void BM_Crc32Dvb_1GiB(benchmark::State &state)
{
    Crc(state, [](const unsigned char *p, std::int64_t n) { return nibblet::Crc32Msb(~0u, p, n, true); });
}
void BM_Crc16Ccitt_1GiB(benchmark::State &state)
{
    Crc(state, [](const unsigned char *p, std::int64_t n) { return nibblet::CrcCcitt16(0, p, n, false); });
}
void BM_Crc16Standard_1GiB(benchmark::State &state)
{
    Crc(state, [](const unsigned char *p, std::int64_t n) { return nibblet::Crc16Reflected(0, p, n, false); });
}

} // namespace

BENCHMARK(BM_GrepCF_Rare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_FileSearch_Rare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_GrepCF_Frequent)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_FileSearch_Frequent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Cp_1GiB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_SaveBinary_1GiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SaveHexText_1GiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SaveCsv_1GiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Crc32Standard_1GiB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Crc32Dvb_1GiB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Crc16Ccitt_1GiB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Crc16Standard_1GiB)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    gig();
    WarmCache();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
