// The file viewer on a 900 MB file: the work copy beside `cp` of the same file, and the time from
// a made work copy to the first painted hex screen (the opening road's unpack test, picture and
// XML tests, the grid and one paint of the main window). The file is generated once into
// $CORVANA_BENCH_DIR (default: <temp>/corvana-bench) and kept.
//   bench_pagelyn [benchmark options]      the benchmarks
//   bench_pagelyn --copy SOURCE TARGET     one work copy, to time as a whole process beside cp
#include "routines/routinessetup.h"
#include "viewer/engine/viewersetup.h"
#include "viewer/engine/workcopy.h"
#include "viewer/engine/workfolder.h"
#include "viewer/frm_pagelyn.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr qint64 kFileSize = 900'000'000;

QString benchFolder()
{
    QString folder = qEnvironmentVariable("CORVANA_BENCH_DIR");
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/corvana-bench");
    QDir().mkpath(folder);
    return folder;
}

// Bytes that no picture reader, zip or gzip test takes: a counting pattern, every 4 KiB a line.
QString generatedFile()
{
    const QString path = benchFolder() + QStringLiteral("/viewer-900m.bin");
    if (QFileInfo(path).size() == kFileSize)
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    QByteArray block(1 << 20, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char((i * 131 + i / 4096) & 0xFF);
    for (qint64 written = 0; written < kFileSize; written += block.size())
        file.write(block.constData(), std::min<qint64>(block.size(), kFileSize - written));
    file.close();
    // Written out before any timing: the writeback of a fresh file would slow whichever copy
    // runs first.
    ::sync();
    return file.error() == QFile::NoError ? path : QString();
}

void BM_WorkCopy(benchmark::State &state)
{
    const QString source = generatedFile();
    const QString target = benchFolder() + QStringLiteral("/work-copy.bin");
    for (auto _ : state) {
        if (!pagelyn::CopyWorkFile(source, target).ok)
            state.SkipWithError("copy failed");
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void BM_CpBeside(benchmark::State &state)
{
    const QString source = generatedFile();
    const QString target = benchFolder() + QStringLiteral("/cp-copy.bin");
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("cp"), {source, target}) != 0)
            state.SkipWithError("cp failed");
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

// From the work copy in place to the painted hex screen: the file is opened from its work copy,
// as the viewer does when it shows the last file again, so no copy is made inside the timing.
void BM_FirstHexScreenAfterCopy(benchmark::State &state)
{
    const QString source = generatedFile();
    pagelyn::WorkFolder work(benchFolder() + QStringLiteral("/Temp/"));
    const QString workCopy = work.Path() + QFileInfo(source).fileName();
    if (!pagelyn::CopyWorkFile(source, workCopy).ok) {
        state.SkipWithError("no work copy");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TPagelyn_Form>(work.Path(), pagelyn::ViewerArguments{});
        form->show();
        QApplication::processEvents();
        state.ResumeTiming();
        form->OpenViewedFile(workCopy);
        const QImage screen = form->grab().toImage();
        benchmark::DoNotOptimize(screen.constBits());
        if (form->ViewKind() != pagelyn::vkHex)
            state.SkipWithError("not shown in hex");
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

// A text file of exactly Size bytes: numbered lines of 80 bytes, every tenth with a tab.
QString generatedTextFile(qint64 Size)
{
    const QString path = benchFolder() + QStringLiteral("/viewer-text-%1.txt").arg(Size);
    if (QFileInfo(path).size() == Size)
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    QByteArray block;
    qint64 written = 0;
    for (qint64 line = 0; written < Size; ++line) {
        block += QByteArray::number(line).rightJustified(10, '0');
        block += line % 10 == 0 ? "\t" : " ";
        block += QByteArray(68, char('a' + line % 26));
        block += "\n";
        if (block.size() >= (1 << 20) || written + block.size() >= Size) {
            const qint64 part = std::min<qint64>(block.size(), Size - written);
            file.write(block.constData(), part);
            written += part;
            block.clear();
        }
    }
    file.close();
    ::sync();
    return file.error() == QFile::NoError ? path : QString();
}

// A value of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const char *Key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(Key))
            return line.mid(qstrlen(Key) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

// "Text" pressed on a file shown in hex, to the first painted text screen; the peak of the
// resident memory meanwhile (the kernel's high-water mark is reset before each press).
void BM_FirstTextScreen(benchmark::State &state)
{
    const qint64 size = state.range(0);
    const QString source = generatedTextFile(size);
    pagelyn::WorkFolder work(benchFolder() + QStringLiteral("/Temp/"));
    const QString workCopy = work.Path() + QFileInfo(source).fileName();
    if (source.isEmpty() || !pagelyn::CopyWorkFile(source, workCopy).ok) {
        state.SkipWithError("no work copy");
        return;
    }
    double before = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TPagelyn_Form>(work.Path(), pagelyn::ViewerArguments{});
        form->show();
        form->OpenViewedFile(workCopy);
        QApplication::processEvents();
        before = statusMiB("VmRSS:");
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clear.close();
        state.ResumeTiming();
        form->Text_TBClick();
        const QImage screen = form->grab().toImage();
        benchmark::DoNotOptimize(screen.constBits());
        state.PauseTiming();
        peak = std::max(peak, statusMiB("VmHWM:"));
        if (form->ViewKind() != pagelyn::vkText)
            state.SkipWithError("not shown as text");
        form.reset();
        state.ResumeTiming();
    }
    QFile::remove(workCopy);
    state.counters["file_MiB"] = double(size) / (1 << 20);
    state.counters["rss_before_MiB"] = before;
    state.counters["peak_rss_MiB"] = peak;
}

} // namespace

BENCHMARK(BM_FirstTextScreen)->Arg(100'000'000)->Arg(1'000'000'000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WorkCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CpBeside)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_FirstHexScreenAfterCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--copy") == 0) {
        const pagelyn::CopyResult copied = pagelyn::CopyWorkFile(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        if (!copied.ok)
            std::fprintf(stderr, "%s\n", copied.error.toLocal8Bit().constData());
        return copied.ok ? 0 : 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Window placement and the data folder in a folder of their own, never the user's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(benchFolder() + QStringLiteral("/config")));
    SetupRoutines(pagelyn::ViewerRoutinesSetup(QStringLiteral("Pagelyn")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
