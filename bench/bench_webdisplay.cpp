// What the browser engine takes to show a web display page of the XML view: the page is made from
// a generated decoder result of about the given size, then shown in the HTML frame. The engine
// renders in processes of its own, so the memory counted is that of this process and all its
// descendants, as resident (rss) and as proportional share (pss, shared pages split between the
// processes that map them).
#include "viewer/engine/browsersetup.h"
#include "viewer/fr_qkhtml.h"
#include "viewer/xmlview/p_xml2html.h"
#include "viewer/xmlview/resulttree.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QThread>

#include "decoderresultlines.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

// Bytes of page one generated message makes, as measured on the written pages.
constexpr double kPageBytesPerMessage = 457.0;

struct TreeMemory
{
    double rssMb = 0;
    double pssMb = 0;
};

long fieldKb(const QString &file, const QByteArray &field)
{
    QFile text(file);
    if (!text.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : text.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// This process and every process below it.
TreeMemory treeMemory()
{
    std::multimap<long, long> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const long pid = entry.toLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The parent follows the state, after the closing bracket of the command name.
        const QList<QByteArray> rest = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1)
            children.emplace(rest[1].toLong(), pid);
    }
    TreeMemory total;
    std::vector<long> todo{long(getpid())};
    while (!todo.empty()) {
        const long pid = todo.back();
        todo.pop_back();
        total.rssMb += double(fieldKb(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS:")) / 1024;
        total.pssMb += double(fieldKb(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss:")) / 1024;
        for (auto [it, end] = children.equal_range(pid); it != end; ++it)
            todo.push_back(it->second);
    }
    return total;
}

QString writeResult(const QString &path, int messages)
{
    std::ofstream out(QFile::encodeName(path).toStdString());
    out << "<?xml version=\"1.0\"?>\n<Decoder_Result>\n<JQT_RequestInputData>00112233</JQT_RequestInputData>\n";
    writeDecoderMessages(out, messages);
    out << "</Decoder_Result>\n";
    return path;
}

void BM_WebDisplayShowsPageOf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("QvResult.html"));
    {
        xmlview::ResultTree tree;
        xmlview::BuildOptions options;
        options.decoderResultMode = true;
        const int messages = int(double(state.range(0)) * (1 << 20) / kPageBytesPerMessage);
        QString why;
        if (!tree.load(writeResult(dir.filePath(QStringLiteral("result.xml")), messages), options)
            || !xmlview::WriteHtmlView(tree.document(), page, &why)) {
            state.SkipWithError("the page could not be made");
            return;
        }
    }
    QFile::remove(dir.filePath(QStringLiteral("result.xml")));
    const TreeMemory before = treeMemory();
    TreeMemory peak = before;
    double seconds = 0;
    for (auto _ : state) {
        THtmlFile_Frame frame;
        frame.resize(1000, 800);
        frame.show();
        QSignalSpy loaded(&frame, &THtmlFile_Frame::loadFinished);
        QSignalSpy renderEnded(frame.WebBrowser1->page(), &QWebEnginePage::renderProcessTerminated);
        QElapsedTimer clock;
        clock.start();
        frame.Navigate(page);
        // Sampled while it loads and for a while after, when the engine lays the page out.
        qint64 settledAt = -1;
        while (clock.elapsed() < 600000 && (settledAt < 0 || clock.elapsed() - settledAt < 3000)) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(50);
            const TreeMemory now = treeMemory();
            peak.rssMb = std::max(peak.rssMb, now.rssMb);
            peak.pssMb = std::max(peak.pssMb, now.pssMb);
            if (settledAt < 0 && !loaded.isEmpty()) {
                settledAt = clock.elapsed();
                seconds = double(settledAt) / 1000;
            }
        }
        // The figures stand for a page the engine gave up on too: what it took until then.
        if (!renderEnded.isEmpty())
            state.counters["renderer_ended_status"] = renderEnded.first().first().toInt();
        if (loaded.isEmpty() || !loaded.first().first().toBool())
            state.counters["page_failed"] = 1;
    }
    state.counters["page_mb"] = double(QFile(page).size()) / (1 << 20);
    state.counters["load_s"] = seconds;
    state.counters["extra_rss_peak_mb"] = peak.rssMb - before.rssMb;
    state.counters["extra_pss_peak_mb"] = peak.pssMb - before.pssMb;
}
BENCHMARK(BM_WebDisplayShowsPageOf)->Arg(10)->Arg(50)->Arg(75)->Arg(100)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    pagelyn::PrepareBrowserEngine();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
