// Paints a full screen (1920 x 1080) of the hex grid offscreen over a sparse file of 100 GiB:
// after a jump to a new place anywhere in the file (one window read per jump), at the start,
// middle and end, and while scrolling row by row (far fewer reads than rows). The file is made
// with ftruncate in a temporary folder and deleted when the program ends.
#include "components/HexGrid.h"
#include "components/bytesource.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <random>

namespace {

constexpr std::int64_t kFileSize = 100LL << 30;

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_hexgrid";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

class SparseFileBench
{
public:
    SparseFileBench()
    {
        const QString path = m_folder.filePath(QStringLiteral("sparse-100g.bin"));
        const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        if (fd < 0)
            return;
        const bool sized = ::ftruncate(fd, kFileSize) == 0;
        // A few real bytes, so that not every cell shows zeros.
        const char marker[] = "Corvana64 hex grid bench";
        for (std::int64_t at : {std::int64_t(0), kFileSize / 2, kFileSize - std::int64_t(sizeof marker)})
            (void)!::pwrite(fd, marker, sizeof marker, at);
        ::close(fd);
        if (!sized)
            return;
        std::shared_ptr<ByteSource> source = FileByteSource::Open(path);
        if (!source)
            return;
        m_grid.resize(1920, 1080);
        m_grid.SetStream(std::move(source));
        m_ready = m_grid.DataSize() == kFileSize;
    }
    bool ready() const { return m_ready; }
    THexGrid &grid() { return m_grid; }
    std::int64_t dataRows() const { return kFileSize / 16; }

    void paint()
    {
        m_grid.viewport()->render(&m_frame);
        benchmark::DoNotOptimize(m_frame.constBits());
    }

private:
    QTemporaryDir m_folder; // removes the file with it
    THexGrid m_grid;
    QImage m_frame{1920, 1080, QImage::Format_ARGB32_Premultiplied};
    bool m_ready = false;
};

SparseFileBench *bench()
{
    static std::unique_ptr<SparseFileBench> shared = [] {
        application();
        return std::make_unique<SparseFileBench>();
    }();
    return shared->ready() ? shared.get() : nullptr;
}

void BM_JumpAndPaintFullScreen(benchmark::State &state)
{
    SparseFileBench *b = bench();
    if (!b) {
        state.SkipWithError("the sparse file could not be made");
        return;
    }
    std::mt19937_64 random(15);
    std::uniform_int_distribution<std::int64_t> anyRow(1, b->dataRows());
    const std::int64_t readsBefore = b->grid().Buffer()->Reads();
    std::int64_t jumps = 0;
    for (auto _ : state) {
        b->grid().SetTopRow(anyRow(random));
        b->paint();
        ++jumps;
    }
    state.counters["reads_per_jump"] = double(b->grid().Buffer()->Reads() - readsBefore) / double(jumps);
    state.counters["rows"] = double(b->grid().VisibleRowCount());
}
BENCHMARK(BM_JumpAndPaintFullScreen)->Unit(benchmark::kMillisecond);

void BM_PaintFullScreenAt(benchmark::State &state)
{
    SparseFileBench *b = bench();
    if (!b) {
        state.SkipWithError("the sparse file could not be made");
        return;
    }
    b->grid().SetTopRow(1 + (b->dataRows() - 1) * state.range(0) / 100);
    for (auto _ : state)
        b->paint();
}
BENCHMARK(BM_PaintFullScreenAt)->ArgName("percent")->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// One row further per paint, downwards and upwards.
void BM_ScrollByRows(benchmark::State &state)
{
    SparseFileBench *b = bench();
    if (!b) {
        state.SkipWithError("the sparse file could not be made");
        return;
    }
    const int step = state.range(0) ? 1 : -1;
    std::int64_t top = b->dataRows() / 3;
    b->grid().SetTopRow(top);
    b->paint();
    const std::int64_t readsBefore = b->grid().Buffer()->Reads();
    std::int64_t rows = 0;
    for (auto _ : state) {
        top += step;
        b->grid().SetTopRow(top);
        b->paint();
        ++rows;
    }
    const double reads = double(b->grid().Buffer()->Reads() - readsBefore);
    state.counters["reads"] = reads;
    state.counters["rows_scrolled"] = double(rows);
    state.counters["reads_per_row"] = reads / double(rows);
}
BENCHMARK(BM_ScrollByRows)->ArgName("down")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
