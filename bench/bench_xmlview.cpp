// Pagelyn's XML view on a generated result file of about 100 MB and a million messages: opening
// it up to its first painted rows (with the memory it then holds), expanding a message, scrolling
// a page, and a search step to the next match some thousand messages on.
#include "viewer/xmlview/fr_qkxml.h"
#include "viewer/xmlview/fr_xmlview.h"
#include "viewer/xmlview/frm_search.h"
#include "viewer/xmlview/filtercontrol.h"
#include "viewer/xmlview/filterstate.h"
#include "viewer/xmlview/treesearch.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>

#include "decoderresultlines.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kMessages = 1'000'000;
constexpr int kMatchEvery = 1000; // one message in this many holds the searched value

struct ResultFile
{
    ResultFile()
    {
        path = dir.filePath("result-100m.xml");
        std::ofstream out(QFile::encodeName(path).toStdString());
        out << "<?xml version=\"1.0\"?>\n<Decoder_Result>\n";
        char line[256];
        for (int i = 0; i < kMessages; ++i) {
            const unsigned value = i % kMatchEvery == kMatchEvery - 1 ? 0xCAFEu : unsigned(i & 0xffff);
            std::snprintf(line, sizeof line,
                          "<Msg pos=\"0.0\" datlen=\"24\"><Id pos=\"0.0\" datlen=\"8\">%02X</Id>"
                          "<Val pos=\"1.0\" datlen=\"16\">%04X</Val></Msg>\n",
                          i & 0xff, value);
            out << line;
        }
        out << "</Decoder_Result>\n";
    }
    QTemporaryDir dir;
    QString path;
};

ResultFile *g_file = nullptr;

long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

struct OpenView
{
    OpenView()
    {
        frame.resize(1000, 700);
        frame.CreateXmlView(dir.path());
        frame.show();
    }
    bool open()
    {
        const bool ok = frame.ShowFile(g_file->path);
        frame.xmlView()->tree()->viewport()->repaint();
        return ok;
    }
    QTemporaryDir dir; // an empty data folder: default settings
    xmlview::TXmlFile_Frame frame;
};

void BM_OpenAndShowFirstRows(benchmark::State &state)
{
    const double fileMb = double(QFile(g_file->path).size()) / (1 << 20);
    const long rssBefore = statusKb("VmRSS:");
    for (auto _ : state) {
        OpenView view;
        if (!view.open())
            state.SkipWithError("the file did not load");
        state.counters["rows"] = double(view.frame.xmlView()->model()->rowCount());
        state.counters["held_mb"] = double(statusKb("VmRSS:") - rssBefore) / 1024;
    }
    state.counters["file_mb"] = fileMb;
    state.counters["peak_rss_mb"] = double(statusKb("VmHWM:")) / 1024;
}
BENCHMARK(BM_OpenAndShowFirstRows)->Unit(benchmark::kMillisecond)->Iterations(2);

// The parse and the rows alone, without a window.
void BM_LoadTreeOnly(benchmark::State &state)
{
    for (auto _ : state) {
        xmlview::ResultTree tree;
        if (!tree.load(g_file->path, {}))
            state.SkipWithError("the file did not load");
        state.counters["held_mb"] = double(tree.document().heldBytes()) / (1 << 20);
    }
}
BENCHMARK(BM_LoadTreeOnly)->Unit(benchmark::kMillisecond)->Iterations(2);

OpenView *g_view = nullptr;

OpenView &sharedView()
{
    if (!g_view) {
        g_view = new OpenView;
        g_view->open();
    }
    return *g_view;
}

void BM_ExpandMessage(benchmark::State &state)
{
    QTreeView *tree = sharedView().frame.xmlView()->tree();
    auto *model = sharedView().frame.xmlView()->model();
    const QModelIndex root = model->index(0, 0); // the file viewer shows the root element as its one top row
    int message = kMessages / 2;
    for (auto _ : state) {
        const QModelIndex index = model->index(message++, 0, root);
        tree->expand(index);
        tree->scrollTo(index);
        benchmark::DoNotOptimize(tree->viewport()->grab());
    }
    state.counters["children"] = double(model->rowCount(model->index(message - 1, 0, root)));
}
BENCHMARK(BM_ExpandMessage)->Unit(benchmark::kMillisecond);

void BM_ScrollPage(benchmark::State &state)
{
    QTreeView *tree = sharedView().frame.xmlView()->tree();
    QScrollBar *bar = tree->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue((bar->value() + bar->pageStep() * 997) % bar->maximum());
        benchmark::DoNotOptimize(tree->viewport()->grab());
    }
    state.counters["scroll_rows"] = double(bar->maximum());
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMillisecond);

void BM_SearchStep(benchmark::State &state)
{
    xmlview::TXmlView_Frame *view = sharedView().frame.xmlView();
    view->model()->populateAllMessages(); // marks the fields built; the tree stays collapsed
    const xmlview::TreeSearch search{QStringLiteral("cafe"), true, false};
    view->focusRow(view->model()->tree().message(0));
    for (auto _ : state) {
        const xmlview::TreeRow found =
            xmlview::SearchXmlTree(view->model()->tree(), view->model()->hiddenMessages(), view->focusedRow(), search);
        if (found.isNull()) {
            state.SkipWithError("no match");
            break;
        }
        view->focusRow(found);
        benchmark::DoNotOptimize(view->tree()->viewport()->grab());
    }
}
BENCHMARK(BM_SearchStep)->Unit(benchmark::kMillisecond);

void BM_SearchWholeTreeNotFound(benchmark::State &state)
{
    xmlview::TXmlView_Frame *view = sharedView().frame.xmlView();
    const xmlview::TreeSearch search{QStringLiteral("nowhere"), true, false};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            xmlview::SearchXmlTree(view->model()->tree(), view->model()->hiddenMessages(), {}, search));
}
BENCHMARK(BM_SearchWholeTreeNotFound)->Unit(benchmark::kMillisecond)->Iterations(1);

// A filter applied to all million messages with their fields built: "Val" = "CAFE" in one field
// (one message in a thousand), and a negated value that every field of most messages is tested
// against.
struct FilteredTree
{
    FilteredTree()
    {
        model.load(g_file->path, {false, false, false, 500});
        model.populateAllMessages();
        filters.ResultLoaded();
        xmlview::GiveFixedRows(filters.Filters());
    }
    xmlview::ResultTreeModel model;
    xmlview::XmlViewFilters filters{model};
};

void runApplyFilter(benchmark::State &state, const QString &param, const QString &value, bool negated, int link)
{
    static FilteredTree *tree = new FilteredTree; // shared by both cases, freed with the process
    xmlview::TFilterEntry &filter = tree->filters.Filter(0);
    filter.Rows[0].Text = param;
    filter.Rows[1].Text = value;
    filter.Rows[1].NotFlag = negated;
    filter.Link = link;
    filter.UpdateDefined();
    for (auto _ : state) {
        state.PauseTiming();
        tree->filters.RemoveAllFilters();
        state.ResumeTiming();
        if (!tree->filters.ApplyFilter(0))
            state.SkipWithError("no match");
    }
    int visible = 0;
    for (int m = 0; m < tree->model.tree().messageCount(); ++m)
        visible += tree->model.isMessageHidden(m) ? 0 : 1;
    state.counters["messages"] = double(tree->model.tree().messageCount());
    state.counters["visible"] = double(visible);
}

void BM_ApplyFilterOneField(benchmark::State &state)
{
    runApplyFilter(state, QStringLiteral("val"), QStringLiteral("cafe"), false, xmlview::TFilterEntry::ParameterIsValue);
}
BENCHMARK(BM_ApplyFilterOneField)->Unit(benchmark::kMillisecond);

void BM_ApplyFilterNegatedValue(benchmark::State &state)
{
    runApplyFilter(state, QString(), QStringLiteral("cafe"), true, 0);
}
BENCHMARK(BM_ApplyFilterNegatedValue)->Unit(benchmark::kMillisecond);

// The same filter through the view's filter bar handler: the engine plus the tree view taking
// the hidden rows, on a view that shows the million messages as its top-level rows.
void BM_ApplyFilterInView(benchmark::State &state)
{
    QTemporaryDir data;
    xmlview::TXmlView_Frame view(data.path());
    view.resize(1000, 700);
    view.show();
    view.SetupXmlView(1);
    if (!view.LoadResultFile(g_file->path)) {
        state.SkipWithError("the file did not load");
        return;
    }
    view.model()->populateAllMessages();
    xmlview::XmlViewFilterControl *control = view.filterControl();
    xmlview::TFilterEntry &filter = control->Filters().Filter(0);
    filter.Rows[0].Text = QStringLiteral("val");
    filter.Rows[1].Text = QStringLiteral("cafe");
    filter.Link = xmlview::TFilterEntry::ParameterIsValue;
    filter.UpdateDefined();
    for (auto _ : state) {
        if (!control->ApplyFilter(0))
            state.SkipWithError("no match");
        view.tree()->viewport()->repaint();
        state.PauseTiming();
        control->All_CoBuClick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplyFilterInView)->Unit(benchmark::kMillisecond)->Iterations(2);

// "Expand All" and "Collapse All" on 200,000 messages: in the file viewer's plain mode, where
// every attribute is a row of its own, and in the decoder-result mode. Both walk every row of
// the view's expanded set, so a poorly spread row id shows here at once.
constexpr int kExpandMessages = 200'000;

const QString &expandFile()
{
    static const struct File
    {
        File()
        {
            path = dir.filePath("result-200k.xml");
            std::ofstream out(QFile::encodeName(path).toStdString());
            out << "<?xml version=\"1.0\"?>\n<Decoder_Result>\n";
            char line[256];
            for (int i = 0; i < kExpandMessages; ++i) {
                std::snprintf(line, sizeof line,
                              "<Msg pos=\"0.0\" datlen=\"24\"><Id pos=\"0.0\" datlen=\"8\">%02X</Id>"
                              "<Val pos=\"1.0\" datlen=\"16\">%04X</Val></Msg>\n",
                              i & 0xff, unsigned(i & 0xffff));
                out << line;
            }
            out << "</Decoder_Result>\n";
        }
        QTemporaryDir dir;
        QString path;
    } file;
    return file.path;
}

// Arg 0: the file viewer's plain mode; 1: the decoder-result mode.
struct ExpandView
{
    explicit ExpandView(int mode)
    {
        view.resize(1000, 700);
        view.show();
        view.SetupXmlView(mode == 0 ? 2 : 1);
        loaded = view.LoadResultFile(expandFile());
    }
    QTemporaryDir data;
    xmlview::TXmlView_Frame view{data.path()};
    bool loaded = false;
};

void BM_ExpandAll(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<ExpandView>(int(state.range(0)));
        if (!shown->loaded)
            state.SkipWithError("the file did not load");
        state.ResumeTiming();
        shown->view.Expand_TBClick();
        shown->view.tree()->viewport()->repaint();
        state.PauseTiming();
        state.counters["rows"] = double(shown->view.model()->tree().document().nodeCount()
                                        + (state.range(0) == 0 ? shown->view.model()->tree().document().attributeTotal() : 0));
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExpandAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CollapseAll(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<ExpandView>(int(state.range(0)));
        shown->view.Expand_TBClick();
        state.ResumeTiming();
        shown->view.Collapse_TBClick();
        shown->view.tree()->viewport()->repaint();
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CollapseAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// What a view's layout asks of the model on its walk over every row of the plain mode: how much
// of Expand All is the model's own share.
void BM_ModelWalkOfEveryRow(benchmark::State &state)
{
    xmlview::ResultTreeModel model;
    xmlview::BuildOptions options;
    options.decoderResultMode = state.range(0) != 0;
    if (!model.load(expandFile(), options))
        state.SkipWithError("the file did not load");
    model.populateAllMessages();
    std::int64_t rows = 0;
    for (auto _ : state) {
        std::vector<QModelIndex> open{QModelIndex()};
        while (!open.empty()) {
            const QModelIndex parent = open.back();
            open.pop_back();
            const int count = model.rowCount(parent);
            for (int i = 0; i < count; ++i) {
                const QModelIndex child = model.index(i, 0, parent);
                benchmark::DoNotOptimize(model.parent(child));
                if (model.hasChildren(child))
                    open.push_back(child);
                ++rows;
            }
        }
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
}
BENCHMARK(BM_ModelWalkOfEveryRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A decoder result of one message nested Levels deep: the load (which builds the single
// message's fields at once) and Expand All must grow with the depth, not its square.
void BM_LoadAndExpandDeeplyNested(benchmark::State &state)
{
    const int levels = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep.xml"));
    {
        std::ofstream out(QFile::encodeName(path).toStdString());
        out << "<?xml version=\"1.0\"?>\n<Decoder_Result><Msg pos=\"0.0\" datlen=\"8\">";
        for (int i = 0; i < levels; ++i)
            out << "<Field pos=\"0.0\" datlen=\"8\">";
        out << "<Leaf pos=\"0.0\" datlen=\"8\">deepest</Leaf>";
        for (int i = 0; i < levels; ++i)
            out << "</Field>";
        out << "</Msg></Decoder_Result>\n";
    }
    for (auto _ : state) {
        QTemporaryDir data;
        xmlview::TXmlView_Frame view(data.path());
        view.resize(1000, 700);
        view.show();
        view.SetupXmlView(1);
        if (!view.LoadResultFile(path))
            state.SkipWithError("the file did not load");
        view.Expand_TBClick();
        view.tree()->viewport()->repaint();
    }
    state.counters["file_mb"] = double(QFile(path).size()) / (1 << 20);
}
BENCHMARK(BM_LoadAndExpandDeeplyNested)->Arg(20'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The shared MIME database: a real file of a few megabytes with many attributes, shown by the
// file viewer (which expands it) and collapsed.
void BM_CollapseAllMimeDatabase(benchmark::State &state)
{
    const QString path = QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml");
    if (!QFile::exists(path)) {
        state.SkipWithError("no MIME database on this machine");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<OpenView>();
        if (!shown->frame.ShowFile(path))
            state.SkipWithError("the file did not load");
        shown->frame.Expand_TBClick();
        state.ResumeTiming();
        shown->frame.Collapse_TBClick();
        shown->frame.xmlView()->tree()->viewport()->repaint();
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
    state.counters["file_mb"] = double(QFile(path).size()) / (1 << 20);
}
BENCHMARK(BM_CollapseAllMimeDatabase)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ResultFile file;
    g_file = &file;
    // The benches after the opening share one open view, made when the first of them runs.
    benchmark::RunSpecifiedBenchmarks();
    delete g_view;
    benchmark::Shutdown();
    return 0;
}

// Search, marks and go-to of the view over the same file read as a million messages, their
// fields built: a step that walks every row to the end (the longest a step can take), the same
// with every other message hidden by a filter, marking all matches, and the next mark a whole
// round away.
#include "viewer/xmlview/resultsearch.h"

namespace {

struct MillionMessages
{
    MillionMessages()
    {
        if (!model.load(g_file->path, xmlview::BuildOptions{false, false, true, 500}))
            return;
        model.populateAllMessages();
    }
    xmlview::ResultTreeModel model;
    xmlview::ResultSearch search{model};
};

MillionMessages &millionMessages()
{
    static MillionMessages shared;
    return shared;
}

xmlview::SearchSettings benchSearch(const char *text)
{
    xmlview::SearchSettings settings;
    settings.text = QString::fromLatin1(text);
    settings.markResult = true;
    return settings;
}

void BM_SearchStepThroughAMillionMessages(benchmark::State &state)
{
    MillionMessages &shared = millionMessages();
    const bool hideEveryOther = state.range(0) != 0;
    for (int m = 0; m < shared.model.tree().messageCount(); ++m)
        shared.model.setMessageHidden(m, hideEveryOther && m % 2 == 1);
    const xmlview::TreeRow first = shared.model.tree().message(0);
    for (auto _ : state) {
        // Nothing matches: the step tests every row of the shown messages and ends.
        if (!shared.search.findNext(first, benchSearch("nowhere")).isNull())
            state.SkipWithError("found what is not there");
    }
    state.counters["messages"] = double(shared.model.tree().messageCount());
    for (int m = 0; m < shared.model.tree().messageCount(); ++m)
        shared.model.setMessageHidden(m, false);
}
BENCHMARK(BM_SearchStepThroughAMillionMessages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MarkAllMatchesInAMillionMessages(benchmark::State &state)
{
    MillionMessages &shared = millionMessages();
    for (auto _ : state)
        benchmark::DoNotOptimize(shared.search.markAllMatches(benchSearch("cafe")));
    state.counters["marks"] = double(shared.search.markCount());
}
BENCHMARK(BM_MarkAllMatchesInAMillionMessages)->Unit(benchmark::kMillisecond);

// One mark only, in the middle: the walk goes all the way round the tree back to it.
void BM_NextMarkAFullRound(benchmark::State &state)
{
    MillionMessages &shared = millionMessages();
    shared.search.clearMarks();
    const xmlview::TreeRow only = shared.model.tree().message(shared.model.tree().messageCount() / 2);
    shared.model.marks().mark(only);
    for (auto _ : state) {
        if (shared.search.nextMark(only) != only)
            state.SkipWithError("the walk missed the mark");
    }
}
BENCHMARK(BM_NextMarkAFullRound)->Unit(benchmark::kMillisecond);

} // namespace

// The tool windows on a decoder result of a million messages with its input data: a clicked
// message marking its bytes in the input grid, a byte chosen in the grid selecting its field, the
// statistics of the first message (the decoder's statistics follow the last one), and the web
// page of the whole result.
#include "viewer/xmlview/inputdat.h"
#include "viewer/xmlview/inputgrid.h"
#include "viewer/xmlview/p_xml2html.h"
#include "viewer/xmlview/xmlviewoutput.h"
#include "viewer/xmlview/xmlviewtools.h"

#include <QAction>

namespace {

constexpr int kToolMessages = 1'000'000;
constexpr int kInputBytes = 64;

const QString &decoderResultFile()
{
    static const struct File
    {
        File()
        {
            path = dir.filePath("decoder-result-1m.xml");
            std::ofstream out(QFile::encodeName(path).toStdString());
            out << "<?xml version=\"1.0\"?>\n<Decoder_Result>\n<JQT_RequestInputData>";
            for (int i = 0; i < kInputBytes; ++i)
                out << "0123456789ABCDEF"[i % 16] << "0123456789ABCDEF"[(i * 7) % 16];
            out << "</JQT_RequestInputData>\n";
            writeDecoderMessages(out, kToolMessages);
            out << "<JQT_INFORMATION><_STATISTICS><INPUT_DATA_LENGTH>64</INPUT_DATA_LENGTH>"
                   "<ANALYZED_DATA_LENGTH>8</ANALYZED_DATA_LENGTH><ERROR_CODE>0</ERROR_CODE>"
                   "<ERROR_DESCRIPTION>none</ERROR_DESCRIPTION></_STATISTICS></JQT_INFORMATION>\n</Decoder_Result>\n";
        }
        QTemporaryDir dir;
        QString path;
    } file;
    return file.path;
}

// A view in the decoder-result mode with the input window open.
struct DecoderResultView
{
    DecoderResultView()
    {
        view.resize(1000, 800);
        view.show();
        view.SetupXmlView(1);
        view.settings().IniDisp = false;
        loaded = view.LoadResultFile(decoderResultFile());
        view.action(QStringLiteral("Input_TB"))->trigger();
        QApplication::processEvents();
    }
    QWidget *grid() { return view.toolWindows()->inputWindow()->HexGrid_Frame()->widget(); }

    QTemporaryDir dir;
    xmlview::TXmlView_Frame view{dir.path()};
    bool loaded = false;
};

void BM_ClickedMessageMarksItsInputBytes(benchmark::State &state)
{
    DecoderResultView shown;
    if (!shown.loaded)
        state.SkipWithError("the file did not load");
    const xmlview::ResultTree &tree = shown.view.model()->tree();
    int message = kToolMessages - 1000;
    for (auto _ : state) {
        shown.view.focusRow(tree.message(message++));
        shown.view.VSTClick();
        shown.grid()->repaint();
        shown.view.tree()->viewport()->repaint();
    }
}
BENCHMARK(BM_ClickedMessageMarksItsInputBytes)->Unit(benchmark::kMillisecond);

void BM_ChosenByteSelectsItsField(benchmark::State &state)
{
    DecoderResultView shown;
    if (!shown.loaded)
        state.SkipWithError("the file did not load");
    xmlview::XmlViewToolWindows &tools = *shown.view.toolWindows();
    int message = kToolMessages - 1000;
    std::int64_t offset = 0;
    for (auto _ : state) {
        tools.CurrentMessage = message++;
        tools.XmlViewNotify(xmlview::NotifyByteChosen, 0, offset);
        offset = (offset + 3) % 12; // fields, the bit field and the bytes beyond the last one
        shown.grid()->repaint();
        shown.view.tree()->viewport()->repaint();
    }
    if (shown.view.focusedRow().isNull() && offset < 7)
        state.SkipWithError("no field selected");
}
BENCHMARK(BM_ChosenByteSelectsItsField)->Unit(benchmark::kMillisecond);

void BM_StatisticsOfTheFirstMessage(benchmark::State &state)
{
    DecoderResultView shown;
    if (!shown.loaded)
        state.SkipWithError("the file did not load");
    const xmlview::ResultTree &tree = shown.view.model()->tree();
    for (auto _ : state) {
        shown.view.focusRow(tree.message(0));
        shown.view.Statistic_TBClick();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StatisticsOfTheFirstMessage)->Unit(benchmark::kMillisecond);

void BM_WebPageOfTheWholeResult(benchmark::State &state)
{
    xmlview::ResultTree tree;
    xmlview::BuildOptions options;
    options.decoderResultMode = true;
    if (!tree.load(decoderResultFile(), options))
        state.SkipWithError("the file did not load");
    QTemporaryDir dir;
    // The peak the writing adds on top of the loaded result: the kernel restarts the peak figure
    // when asked to.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    const bool peakReset = clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
    clearRefs.close();
    const long rssBefore = statusKb("VmRSS:");
    for (auto _ : state) {
        QString why;
        if (!xmlview::WriteHtmlView(tree.document(), dir.filePath(QStringLiteral("QvResult.html")), &why))
            state.SkipWithError(why.toUtf8().constData());
    }
    if (peakReset)
        state.counters["page_extra_peak_mb"] = double(statusKb("VmHWM:") - rssBefore) / 1024;
    state.counters["result_rss_mb"] = double(rssBefore) / 1024;
    state.counters["page_mb"] = double(QFile(dir.filePath(QStringLiteral("QvResult.html"))).size()) / (1 << 20);
}
BENCHMARK(BM_WebPageOfTheWholeResult)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
