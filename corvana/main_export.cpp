// The main window's export of the listed lines: into a file the user names, or into a temporary
// file that becomes the main view.
#include "corvana/main.h"

#include "sharedforms/busyscope.h"
#include "engine/clTextList.h"
#include "sharedforms/datadefs.h"
#include "engine/mainsettings.h"
#include "sharedforms/savedialog.h"
#include "engine/tickcount.h"
#include "sharedforms/waitprogress.h"
#include "filters/frm_fltresult.h"
#include "engine/lineexport.h"

#include <QFileInfo>
#include <QToolButton>

namespace {

const QString kExportTitle = QStringLiteral("Corvana64");

} // namespace

QString TMain_Form::PickSaveFile(const QString &ProposedPath, const QString &Filter)
{
    return m_savePicker ? m_savePicker(ProposedPath) : AskSaveFileName(this, ProposedPath, Filter);
}

void TMain_Form::ReportExportFailure(const QString &Error)
{
    MsgDialog(1, kExportTitle, Error, QStringLiteral("OK"), QString(), QString(), 0, 0, 0, 1);
}

void TMain_Form::SaveFilterResultToFile()
{
    const TCardinalArray &list = ShownResultList();
    if (!TextList || list.empty() || m_areaEnd < m_areaStart)
        return;
    const TBusyScope busy(m_exporting);
    if (!busy.entered())
        return;
    const QString name = QString::number(GetTickCount64()) + QStringLiteral(".log");
    const QString chosen = PickSaveFile(ProposedSavePath(IniSettings.SaveDir, name, TempFolder));
    if (chosen.isEmpty())
        return;
    IniSettings.SaveDir = SaveFolderOf(chosen);
    engine::ExportResult result;
    {
        const TWaitProgress wait(this, std::int64_t(list.size()));
        result = engine::ExportLinesToFile(chosen, std::int64_t(list.size()),
                                            engine::ListedLines(*TextList, LineRecords, list),
                                            [&wait](std::int64_t done) { wait.Report(done); return true; });
    }
    if (!result.ok())
        ReportExportFailure(result.Error);
}

void TMain_Form::MoveFilterResultToMainPanel()
{
    const TCardinalArray &list = ShownResultList();
    if (!TextList || list.empty())
        return;
    const TBusyScope busy(m_exporting);
    if (!busy.entered())
        return;
    QString fileName;
    engine::ExportResult result;
    {
        const TWaitProgress wait(this, std::int64_t(list.size()));
        result = engine::ExportLinesToNewFile(TempFolder, QString::number(GetTickCount64()), QStringLiteral(".tmp"),
                                               std::int64_t(list.size()),
                                               engine::ListedLines(*TextList, LineRecords, list), fileName,
                                               [&wait](std::int64_t done) { wait.Report(done); return true; });
    }
    if (result.ok()) {
        OpenLogFile(fileName, false);
        Save_TB->setEnabled(true);
    } else {
        ReportExportFailure(result.Error);
    }
    UpdateMainStatus();
    if (FilterResult_Form)
        FilterResult_Form->UpdateFilterResultStatus();
}
