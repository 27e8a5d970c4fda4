#include "plugins/showresult.h"

#include "sharedforms/datadefs.h"
#include "engine/configlists.h"
#include "engine/tickcount.h"
#include "engine/usertools.h"
#include "plugins/XmlViewer.h"
#include "plugins/fr_xmlviewer.h"
#include "plugins/resultoutput.h"
#include "plugins/resultwindowlist.h"

#include <QFileInfo>
#include <QStringList>

#include <functional>
#include <utility>

namespace {

void errorBox(const QString &Text)
{
    MsgDialog(1, QStringLiteral("Error"), Text, QStringLiteral("OK"), {}, {}, 0, 0, 0, 1);
}

const TResultViewerEntry *viewerEntry(std::int32_t Viewer)
{
    for (const auto &entry : ResultViewerList)
        if (entry->idx == Viewer)
            return QFileInfo(entry->sFn).isFile() ? entry.get() : nullptr;
    return nullptr;
}

// A built-in viewer window with Text loaded, shown and listed; false, with the reason added to
// Failures, when the text could not be read.
bool showWindow(const TResultShowTarget &Target, const QByteArray &Text, std::int32_t Rows, const QString &Caption,
                std::int32_t Mode, QStringList &Failures)
{
    auto *window = new TXmlViewerForm(Target.Owner);
    if (!window->Frame()->LoadXml(Text, Rows)) {
        Failures << Caption + QStringLiteral(": ") + window->Frame()->LoadError;
        delete window;
        return false;
    }
    window->setWindowTitle(Caption);
    window->DisplayMode = Mode;
    TResultWindowList *list = Target.Windows;
    window->OnClosed = [list](TXmlViewerForm *closing) {
        if (list)
            list->RemoveWindow(closing);
    };
    window->show();
    window->Frame()->SetupView();
    if (list)
        list->AddWindow(window);
    return true;
}

// Writes Text as a new temporary result file named by Number; empty when that failed.
QString writeResultFile(const TResultShowTarget &Target, std::uint32_t Number, const QByteArray &Text)
{
    const engine::ToolFileResult file = engine::WriteToolFile(Target.TempFolder, QString::number(Number),
                                                              QStringLiteral(".tmp"), results::ResultFileText(Text));
    if (file.FileName.isEmpty())
        errorBox(file.Error);
    return file.FileName;
}

void startViewer(const TResultShowTarget &Target, const TResultViewerEntry &Entry, const QStringList &Arguments)
{
    QString error;
    if (!Target.Windows || !Target.Windows->StartViewer(Entry.sFn, Arguments, &error))
        errorBox(QStringLiteral("could not start ") + Entry.sFn + QStringLiteral(": ") + error);
}

void closeAll(const TResultShowTarget &Target)
{
    if (Target.Windows)
        Target.Windows->CloseAll();
}

// Modes 0 and 1 show every result that is not empty on its own; mode 0 closes what is open before
// each, so only the last one stays.
void showEach(const TResultShowTarget &Target, std::int32_t Mode, const QList<QByteArray> &Texts,
              const std::function<void(qsizetype, const QByteArray &)> &Show)
{
    for (qsizetype i = 0; i < Texts.size(); ++i) {
        if (Texts[i].isEmpty())
            continue;
        if (Mode == 0)
            closeAll(Target);
        Show(i, Texts[i]);
    }
}

} // namespace

void ShowDecoderResult(const TResultShowTarget &Target, std::int32_t Viewer, std::int32_t Mode, std::int32_t Count,
                       QList<QByteArray> &Results)
{
    if (Target.Windows)
        Target.Windows->Prune();
    const QList<QByteArray> texts = std::exchange(Results, {});
    const auto tick = std::uint32_t(GetTickCount64());

    if (Viewer == 1) {
        bool shown = false;
        QStringList failures;
        if (Mode == 0 || Mode == 1) {
            showEach(Target, Mode, texts, [&](qsizetype i, const QByteArray &text) {
                shown = showWindow(Target, text, 1, QStringLiteral("Decoder_") + QString::number(i), Mode, failures) ||
                        shown;
            });
        } else if (Mode == 2) {
            closeAll(Target);
            const QByteArray text = results::WrapResults(texts);
            if (!text.isEmpty()) {
                const QString file = writeResultFile(Target, tick, text);
                if (!file.isEmpty())
                    shown = showWindow(Target, text, Count, QStringLiteral("Decoder_") + file, Mode, failures);
            }
        }
        // A result that could not be read is never left out unsaid, also when others are shown.
        if (!shown)
            failures.prepend(QStringLiteral("result empty"));
        if (!failures.isEmpty())
            errorBox(failures.join(QLatin1Char('\n')));
        return;
    }

    const TResultViewerEntry *entry = Viewer >= 2 ? viewerEntry(Viewer) : nullptr;
    if (!entry) {
        errorBox(QStringLiteral("no Result-Viewer found"));
        return;
    }
    if (Mode == 0 || Mode == 1) {
        showEach(Target, Mode, texts, [&](qsizetype i, const QByteArray &text) {
            const QString file = writeResultFile(Target, tick + std::uint32_t(i), text);
            if (!file.isEmpty())
                startViewer(Target, *entry, results::ViewerArguments(entry->sParam, results::EachFilePlaceholder, file));
        });
    } else if (Mode == 2) {
        closeAll(Target);
        const QByteArray text = results::JoinResults(texts);
        if (!text.isEmpty()) {
            const QString file = writeResultFile(Target, tick, text);
            if (!file.isEmpty())
                startViewer(Target, *entry, results::ViewerArguments(entry->sParam, results::AllFilePlaceholder, file));
        }
    }
}
