// A decoder result of 100,000 messages of ten fields each (about a million fields) opened in a
// result window: the time from the text to the shown window, the memory it takes against the
// text's size, and expanding and scrolling once it is open. Then a result with one field value of
// 100 MB: opening it, and a click on its row and on another row, each with the repaint it brings.
// Offscreen unless QT_QPA_PLATFORM says otherwise.
#include "plugins/XmlViewer.h"
#include "plugins/fr_xmlviewer.h"
#include "plugins/resultoutput.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int Messages = 100'000;
constexpr int FieldsPerMessage = 10;

// One result per message, as area decoding joins them.
QByteArray generatedResult()
{
    QList<QByteArray> results;
    results.reserve(Messages);
    for (int m = 0; m < Messages; ++m) {
        QByteArray text = "<Result><Frame pos=\"0.0\" dr=\"frame " + QByteArray::number(m) + "\">";
        QByteArray input;
        for (int f = 0; f < FieldsPerMessage; ++f) {
            const QByteArray byte = QByteArray::number((m + f) & 0xFF, 16).rightJustified(2, '0').toUpper();
            text += "<field_" + QByteArray::number(f) + " pos=\"" + QByteArray::number(f) +
                    ".0\" datlen=\"8\" dr=\"byte " + QByteArray::number(f) + "\">" + byte + "</field_" +
                    QByteArray::number(f) + ">";
            input += byte;
        }
        text += "</Frame><JQT_RequestInputData>" + input + "</JQT_RequestInputData></Result>";
        results.append(text);
    }
    return results::WrapResults(results);
}

// Resident memory of the process in bytes.
std::int64_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

std::unique_ptr<QApplication> &application()
{
    static std::unique_ptr<QApplication> app;
    return app;
}

const QByteArray &resultText()
{
    static const QByteArray text = generatedResult();
    return text;
}

void BM_OpenResultWindow(benchmark::State &state)
{
    const QByteArray &text = resultText();
    std::int64_t memory = 0;
    for (auto _ : state) {
        const std::int64_t before = residentBytes();
        auto window = std::make_unique<TXmlViewerForm>();
        const bool loaded = window->Frame()->LoadXml(text, Messages);
        window->show();
        window->Frame()->SetupView();
        QCoreApplication::processEvents();
        memory = std::max(memory, residentBytes() - before); // the first run, before freed memory is reused
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["xml_MB"] = double(text.size()) / 1e6;
    state.counters["window_MB"] = double(memory) / 1e6;
    state.counters["memory_x_xml"] = double(memory) / double(text.size());
}
BENCHMARK(BM_OpenResultWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// Expanding a message not built yet, and scrolling a page, in the open window.
void BM_ExpandAndScroll(benchmark::State &state)
{
    TXmlViewerForm window;
    window.Frame()->LoadXml(resultText(), Messages);
    window.show();
    window.Frame()->SetupView();
    QCoreApplication::processEvents();
    QTreeView &tree = *window.Frame()->Xml_VST();
    int row = 1000;
    for (auto _ : state) {
        const QModelIndex index = window.Frame()->Model()->index(row, 0);
        tree.expand(index);
        tree.scrollTo(index);
        tree.verticalScrollBar()->setValue(tree.verticalScrollBar()->value() + 30);
        tree.viewport()->repaint();
        row = (row + 997) % Messages;
    }
}
BENCHMARK(BM_ExpandAndScroll)->Unit(benchmark::kMicrosecond);

constexpr qsizetype LargeValueBytes = 100'000'000;

// One message of three fields, the middle one with a value of 100 MB of hex digits.
const QByteArray &largeValueResult()
{
    static const QByteArray text = [] {
        QByteArray xml = "<Result><Frame pos=\"0.0\"><head pos=\"0.0\" datlen=\"8\" dr=\"first\">01</head>"
                         "<big pos=\"1.0\" datlen=\"8\" dr=\"the large value\">";
        xml.reserve(LargeValueBytes + 512);
        xml.append(QByteArray(LargeValueBytes, 'A'));
        xml += "</big><tail pos=\"2.0\" datlen=\"8\" dr=\"last\">03</tail></Frame>"
               "<JQT_RequestInputData>010203</JQT_RequestInputData></Result>";
        return xml;
    }();
    return text;
}

std::unique_ptr<TXmlViewerForm> openLargeValueWindow()
{
    auto window = std::make_unique<TXmlViewerForm>();
    window->Frame()->LoadXml(largeValueResult(), 1);
    window->show();
    window->Frame()->SetupView();
    QCoreApplication::processEvents();
    return window;
}

void BM_OpenLargeValue(benchmark::State &state)
{
    std::int64_t memory = 0;
    for (auto _ : state) {
        const std::int64_t before = residentBytes();
        std::unique_ptr<TXmlViewerForm> window = openLargeValueWindow();
        window->Frame()->Xml_VST()->viewport()->repaint();
        memory = std::max(memory, residentBytes() - before);
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["xml_MB"] = double(largeValueResult().size()) / 1e6;
    state.counters["window_MB"] = double(memory) / 1e6;
}
BENCHMARK(BM_OpenLargeValue)->Unit(benchmark::kMillisecond)->Iterations(2);

// A click on the large value's row, with the tree and the value box repainted; between two
// timed clicks an untimed one on another row, so that each timed click changes the row.
void BM_ClickLargeValueRow(benchmark::State &state)
{
    std::unique_ptr<TXmlViewerForm> window = openLargeValueWindow();
    TXmlViewer_Frame &frame = *window->Frame();
    QTreeView &tree = *frame.Xml_VST();
    const QModelIndex message = frame.Model()->index(0, 0);
    const auto click = [&](int row) {
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(frame.Model()->index(row, 2, message)).center());
        tree.viewport()->repaint();
        frame.Value_Memo()->viewport()->repaint();
    };
    for (auto _ : state) {
        state.PauseTiming();
        click(2);
        state.ResumeTiming();
        click(1);
    }
    state.counters["value_box_chars"] = double(frame.Value_Memo()->toPlainText().size());
}
BENCHMARK(BM_ClickLargeValueRow)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    application() = std::make_unique<QApplication>(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    resultText(); // made before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    application().reset();
    return 0;
}
