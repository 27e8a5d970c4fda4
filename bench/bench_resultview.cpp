// A decoder result of 100,000 messages of ten fields each (about a million fields) opened in a
// result window: the time from the text to the shown window, the memory it takes against the
// text's size, and expanding and scrolling once it is open. Offscreen unless QT_QPA_PLATFORM
// says otherwise.
#include "plugins/XmlViewer.h"
#include "plugins/fr_xmlviewer.h"
#include "plugins/resultoutput.h"

#include <QApplication>
#include <QScrollBar>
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
