// The hex viewer on a sparse file of 100 GiB: opening it up to its first painted screen, the
// reads that Ctrl+End and a go-to take, and a full-screen paint anywhere in the file.
#include "hexdump/HexGrid.h"
#include "hexdump/datafile.h"
#include "hexdump/frm_main.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::int64_t kSize = std::int64_t(100) << 30;

// The sparse file lives as long as the program; it is deleted at the end.
struct SparseFile
{
    SparseFile()
    {
        path = dir.filePath("sparse-100g.bin");
        const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0 || ::ftruncate(fd, kSize) != 0)
            qFatal("cannot make the sparse file");
        const char marks[] = "Nibblet";
        ::pwrite(fd, marks, sizeof marks, kSize - 64 * 1024);
        ::close(fd);
    }
    QTemporaryDir dir;
    QString path;
};

SparseFile *g_file = nullptr;

void paintInto(nibblet::THexGrid &Grid, QImage &Image)
{
    Grid.viewport()->render(&Image);
}

void BM_OpenToFirstScreen(benchmark::State &state)
{
    QImage image(720, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        nibblet::THexGrid grid;
        grid.resize(720, 900);
        auto opened = nibblet::OpenDataFile(g_file->path);
        grid.SetStream(opened.source);
        paintInto(grid, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_OpenToFirstScreen)->Unit(benchmark::kMillisecond);

// The whole main window made, the file opened through it and the grid's first screen painted.
void BM_MainWindowOpenToFirstScreen(benchmark::State &state)
{
    QImage image(720, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        nibblet::TRMZ_MainForm window(nibblet::NibbletStart{QString(), {}});
        window.OnMessage = [](const QString &, const QString &, nibblet::MessageIcon) {};
        window.resize(720, 900);
        window.OpenDataFile(g_file->path);
        window.Grid()->viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_MainWindowOpenToFirstScreen)->Unit(benchmark::kMillisecond);

// Each paint at a new place: reads counted per jump (Ctrl+End or a go-to).
void BM_JumpAndPaint(benchmark::State &state)
{
    nibblet::THexGrid grid;
    grid.resize(720, 900);
    grid.SetStream(nibblet::OpenDataFile(g_file->path).source);
    grid.show();
    grid.setFocus();
    QImage image(720, 900, QImage::Format_ARGB32_Premultiplied);
    paintInto(grid, image);
    std::int64_t step = 0;
    std::int64_t reads = 0;
    for (auto _ : state) {
        const std::int64_t before = grid.Buffer()->Reads();
        if (state.range(0) == 0) {
            grid.GoToOffset(0);
            paintInto(grid, image); // back at the top
            const std::int64_t top = grid.Buffer()->Reads();
            QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QApplication::sendEvent(&grid, &end);
            paintInto(grid, image);
            reads += grid.Buffer()->Reads() - top;
        } else {
            step = (step + 7919) % 1000;
            grid.GoToOffset(kSize / 1000 * step + 12345);
            paintInto(grid, image);
            reads += grid.Buffer()->Reads() - before;
        }
    }
    state.counters["reads_per_jump"] = benchmark::Counter(double(reads) / double(state.iterations()));
}
BENCHMARK(BM_JumpAndPaint)->Arg(0)->Arg(1)->ArgName("goto")->Unit(benchmark::kMillisecond);

// A full screen painted again where the window already holds the bytes.
void BM_FullScreenPaint(benchmark::State &state)
{
    nibblet::THexGrid grid;
    grid.resize(720, 900);
    grid.SetStream(nibblet::OpenDataFile(g_file->path).source);
    grid.GoToOffset(kSize / 2);
    QImage image(720, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        paintInto(grid, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rows"] = double(grid.VisibleRowCount());
}
BENCHMARK(BM_FullScreenPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    SparseFile file;
    g_file = &file;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_file = nullptr;
    return 0;
}
