// The file viewer's hex grid frame on 1 MB of hex text (500,000 bytes): Setup with its first
// painted screen, and the switch to the bit view, which filters and decodes the whole text.
#include "viewer/hexframe/fr_HexGrid.h"
#include "viewer/hexframe/fr_bingrid.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_hexframe";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

const QByteArray &megabyteOfHex()
{
    static const QByteArray text = [] {
        QByteArray bytes(500'000, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 31 + (i >> 8));
        return bytes.toHex().toUpper();
    }();
    return text;
}

void BM_FrameSetupAndFirstScreen(benchmark::State &state)
{
    application();
    pagelyn::THexGrid_Frame frame;
    frame.resize(800, 600);
    frame.ShowMarks = true;
    frame.AsciiColumn = true;
    frame.BytesPerRow = 16;
    QImage image(frame.size(), QImage::Format_ARGB32);
    for (auto _ : state) {
        frame.HexText = megabyteOfHex();
        frame.Setup();
        frame.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(state.iterations() * megabyteOfHex().size());
}
BENCHMARK(BM_FrameSetupAndFirstScreen)->Unit(benchmark::kMillisecond);

void BM_ShowBitView(benchmark::State &state)
{
    application();
    pagelyn::THexGrid_Frame frame;
    frame.resize(800, 600);
    frame.HexText = megabyteOfHex();
    frame.Setup();
    QImage image(frame.size(), QImage::Format_ARGB32);
    for (auto _ : state) {
        state.PauseTiming();
        frame.ShowByteView();
        frame.BinGrid_Frame1()->QvBinGrid1->SetValue("00");
        state.ResumeTiming();
        frame.ShowBitView();
        frame.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(state.iterations() * megabyteOfHex().size());
}
BENCHMARK(BM_ShowBitView)->Unit(benchmark::kMillisecond);

} // namespace
