// Repaints a full screen (1920 x 1080) of the log grid offscreen, at the start, middle and end of
// a mapped log of 50 million lines, each row read from the line store, tested against fifteen
// enabled filter slots and drawn in the colours of the lowest-numbered matching one.
// BM_PaintMainWindow does the same through the real main window: the file opened as a user opens
// it, each row drawn by the window's own grid painter.
// The log is generated once into $CORVANA_BENCH_DIR (default: <temp>/corvana-bench) and kept.
#include "bench/generatedlog.h"
#include "engine/clTextList.h"
#include "sharedforms/frm_coledit.h"
#include "corvana/instancepaths.h"
#include "corvana/main.h"
#include "engine/mainsettings.h"
#include "filters/compiledslot.h"
#include "platform/colorref.h"
#include "platform/linetextpainter.h"
#include "platform/virtualgrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdio>
#include <memory>

namespace {

constexpr std::int64_t logLines = 50'000'000;
constexpr qsizetype drawnBytes = 1024;

// Held by pointers that main() resets in order: widgets must go before the application, and
// both before static destruction, where Qt's own globals may already be gone.
std::unique_ptr<QApplication> &applicationSlot()
{
    static std::unique_ptr<QApplication> app;
    return app;
}

QApplication &application()
{
    static int argc = 1;
    static char name[] = "bench_maingrid";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QApplication> &app = applicationSlot();
    if (!app)
        app = std::make_unique<QApplication>(argc, argv);
    return *app;
}

QString benchFolder()
{
    const QString set = qEnvironmentVariable("CORVANA_BENCH_DIR");
    return set.isEmpty() ? QDir::tempPath() + QStringLiteral("/corvana-bench") : set;
}

// The generated log; written through a temporary name, so a run that stops early leaves none.
QString generatedLog()
{
    const QString path = benchFolder() + QStringLiteral("/generated-50m.log");
    if (QFile::exists(path))
        return path;
    QDir().mkpath(benchFolder());
    const QString part = path + QStringLiteral(".part");
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    QByteArray buffer;
    buffer.reserve(8 << 20);
    for (std::int64_t i = 0; i < logLines; ++i) {
        buffer += bench::generatedLogLine(std::uint64_t(i));
        buffer += '\n';
        if (buffer.size() > (8 << 20) - 256) {
            if (file.write(buffer) != buffer.size())
                return {};
            buffer.clear();
        }
    }
    if (file.write(buffer) != buffer.size() || !file.flush())
        return {};
    file.close();
    return QFile::rename(part, path) ? path : QString();
}

// The main grid's row painting: slot colours, current row, long lines cut for drawing.
class LogGridBench
{
public:
    LogGridBench(const QString &logPath)
        : m_store(logPath, QDir::tempPath())
        , m_slots(bench::benchFilterSlots(), filters::LineBytes::Utf8)
    {
        m_store.Load();
        m_grid.setFont(m_text.font());
        const QFontMetrics metrics(m_text.font());
        m_grid.setRowHeight(metrics.height() + 2); // the text height of "W" with its leading
        m_grid.setColumnWidth(metrics.horizontalAdvance(QLatin1Char('W')) * 1025);
        m_grid.setRowCount(int(m_store.Count()));
        m_grid.setCellPainter([this](QPainter &painter, const platform::GridCell &cell) {
            drawRow(painter, cell);
            return true;
        });
        m_grid.resize(1920, 1080);
        m_grid.show();
    }

    std::int64_t lineCount() const { return m_store.Count(); }
    platform::VirtualGrid &grid() { return m_grid; }
    std::uint32_t matchBitsSeen() const { return m_bitsSeen; }

private:
    void drawRow(QPainter &painter, const platform::GridCell &cell)
    {
        QColor text = Qt::black;
        QColor background = Qt::white;
        const QByteArray line = m_store.GetLine(cell.row, 1);
        const std::uint32_t bits = m_slots.matchBits(line);
        m_bitsSeen |= bits;
        if (const int slot = m_slots.colouringSlot(bits)) {
            text = platform::toQColor(m_slotTable[slot].FontColor);
            background = platform::toQColor(m_slotTable[slot].BkgndColor);
        }
        if (cell.selected) {
            text = platform::toQColor(0x00FFFF);
            background = platform::toQColor(0x800000);
        }
        QByteArray shown = m_store.GetLine(cell.row, 1);
        if (shown.size() > drawnBytes) {
            shown.truncate(drawnBytes);
            text = platform::toQColor(cell.selected ? 0xFFFF80 : 0xFF0000);
        }
        painter.fillRect(cell.rect, background);
        painter.setPen(text);
        m_text.draw(painter, QPointF(cell.rect.left() + 1, cell.rect.top() + 1), QString::fromUtf8(shown),
                    m_grid.viewport()->width());
    }

    TTextList m_store;
    const platform::LineTextPainter m_text{QFont(QStringLiteral("DejaVu Sans Mono"), 10)};
    const TFilterSlots m_slotTable = bench::benchFilterSlots();
    filters::CompiledSlotTable m_slots;
    platform::VirtualGrid m_grid;
    std::uint32_t m_bitsSeen = 0;
};

template <typename Bench>
std::unique_ptr<Bench> &benchSlot()
{
    static std::unique_ptr<Bench> bench;
    return bench;
}

// One bench of each kind for the whole run, over the generated log; nullptr when there is none.
template <typename Bench>
Bench *sharedBench()
{
    static const bool made = [] {
        application();
        const QString path = generatedLog();
        if (!path.isEmpty())
            benchSlot<Bench>() = std::make_unique<Bench>(path);
        return true;
    }();
    (void)made;
    return benchSlot<Bench>().get();
}

// Repaints the grid's viewport with the current row where the argument says, in hundredths of
// the log (0 start, 50 middle, 100 end), as scrolling repaints it.
void paintRepeatedly(benchmark::State &state, platform::VirtualGrid &grid)
{
    grid.setCurrentRow(int(std::min<std::int64_t>(logLines - 1, logLines * state.range(0) / 100)));
    QImage frame(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid.viewport()->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["rows"] = grid.lastPaintedRowCount();
}

void BM_PaintFullScreen(benchmark::State &state)
{
    auto *bench = sharedBench<LogGridBench>();
    if (!bench || bench->lineCount() != logLines) {
        state.SkipWithError("the generated log could not be written or mapped");
        return;
    }
    paintRepeatedly(state, bench->grid());
    state.counters["slots_hit"] = std::popcount(bench->matchBitsSeen());
}
BENCHMARK(BM_PaintFullScreen)->ArgName("percent")->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The main window of instance 1, its folders in a temporary folder, with the generated log open.
class MainWindowBench
{
public:
    explicit MainWindowBench(const QString &logPath)
    {
        qputenv("XDG_CONFIG_HOME", m_folder.filePath("cfg").toLocal8Bit());
        InstanceNo = 1;
        const TInstancePaths paths = BuildInstancePaths(m_folder.filePath("cfg/"), m_folder.filePath("prog/"), 1);
        CreateInstanceFolders(paths, nullptr);
        ApplyInstancePaths(paths);
        m_form = std::make_unique<TMain_Form>(nullptr, QStringList{});
        m_form->show();
        // After the first show, which restores the bounds of the last run.
        m_form->resize(1920, 1200);
        QCoreApplication::processEvents();
        IniSettings.FileSize = 1000;
        IniSettings.MaxLines = 1000;
        FilterSlots = bench::benchFilterSlots();
        m_form->OpenLogFile(logPath, false);
    }

    platform::VirtualGrid &grid() { return *m_form->Main_Grid; }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<TMain_Form> m_form;
};

void BM_PaintMainWindow(benchmark::State &state)
{
    auto *bench = sharedBench<MainWindowBench>();
    if (!bench || bench->grid().rowCount() != logLines) {
        state.SkipWithError("the generated log could not be written or opened");
        return;
    }
    paintRepeatedly(state, bench->grid());
    state.counters["width"] = bench->grid().viewport()->width();
    state.counters["height"] = bench->grid().viewport()->height();
}
BENCHMARK(BM_PaintMainWindow)->ArgName("percent")->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The same with the column cutter on, its window showing: every drawn line loses the columns
// from its worker name to the end of its timing text.
void BM_PaintMainWindowColumnCut(benchmark::State &state)
{
    auto *bench = sharedBench<MainWindowBench>();
    if (!bench || bench->grid().rowCount() != logLines) {
        state.SkipWithError("the generated log could not be written or opened");
        return;
    }
    static TColEdit_Form window;
    ColEdit_Form = &window;
    TIniColSettings &cut = IniSettings.IniCol;
    cut = TIniColSettings();
    cut.Act = true;
    cut.BegAct = cut.EndAct = false;
    cut.BegTxt = QStringLiteral("] ");
    cut.BegEot = true;
    cut.EndTxt = QStringLiteral(" ms");
    cut.EndEot = true;
    window.show();
    QCoreApplication::processEvents();
    paintRepeatedly(state, bench->grid());
    window.hide();
    cut.Act = false;
}
BENCHMARK(BM_PaintMainWindowColumnCut)->ArgName("percent")->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Widgets before the application, all of it before static destruction.
    benchSlot<MainWindowBench>().reset();
    benchSlot<LogGridBench>().reset();
    applicationSlot().reset();
    return 0;
}
