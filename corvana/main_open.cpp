// The main window's ways of opening logs: the open dialog, the command line, drops, the recent
// list, several files at once, pasted text, and emptying the opened file.
#include "corvana/main.h"

#include "engine/clTextList.h"
#include "sharedforms/datadefs.h"
#include "corvana/frm_filelist.h"
#include "corvana/frm_multifile.h"
#include "sharedforms/instancecaption.h"
#include "corvana/multifileload.h"
#include "engine/recentfiles.h"
#include "routines/monitorroutines.h"
#include "routines/shortenpath.h"
#include "engine/safecopy.h"
#include "engine/tickcount.h"
#include "platform/virtualgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

namespace {

const QString kOpenFilter = QStringLiteral("All (*)\nLog (*.log *.Log)\nText (*.txt *.TXT)");

QString folderWithSlash(const QString &FileName)
{
    QString folder = QFileInfo(FileName).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

TLoadOptions TMain_Form::LoadOptions()
{
    TLoadOptions options;
    options.Limits = LoadLimitsFrom(IniSettings);
    options.Utf8Dec = Utf8_TB->isChecked();
    return options;
}

QString TMain_Form::OpenDialogFolder() const
{
    return QFileInfo(IniSettings.LoadDir).isDir() ? IniSettings.LoadDir : QString();
}

QStringList TMain_Form::PickFiles(const TFilePickRequest &Request)
{
    if (m_filePicker)
        return m_filePicker(Request);
    if (!Request.SaveName.isEmpty()) {
        const QString file = QFileDialog::getSaveFileName(this, QString(), Request.Folder + Request.SaveName);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    if (!Request.Multiple) {
        const QString file = QFileDialog::getOpenFileName(this, QString(), Request.Folder, kOpenFilter);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    return QFileDialog::getOpenFileNames(this, QString(), Request.Folder, kOpenFilter);
}

void TMain_Form::SetFileCaption(const QString &FileName)
{
    m_clipboardShown = false;
    const QFontMetrics metrics(font());
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana64 - ") + ShortenPathToWidth(FileName, metrics, 400)));
}

void TMain_Form::SetClipboardCaption()
{
    m_clipboardShown = true;
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana64 <<< Clipboard >>>")));
}

bool TMain_Form::ApplyLoadResult(const TLoadResult &Result)
{
    if (Result.Outcome == TLoadOutcome::ProbeFailed)
        ShowGeneralError(Result.Error);
    if (!Result.ViewReplaced())
        return false;
    Main_Grid->setRowCount(int(Result.Rows));
    Main_Grid->setCurrentRow(0);
    UpdateMainLayout(false);
    if (Result.Rows > 0)
        Main_Grid->setFocus();
    ClearFilterResult();
    // Marks are line numbers of the old view: every new view starts without them.
    ResetAreaMarks();
    InvalidateMainGrid();
    return true;
}

void TMain_Form::ShowOpenedFile(const TLoadResult &Result)
{
    SetFileCaption(Result.ShownFile.isEmpty() ? CurrentFileName : Result.ShownFile);
    Find_TB->setEnabled(true);
    ResetFilterButtons();
    ResetAreaMarks();
    UpdateMainStatus();
    UpdateViewEmpty();
    RefreshFilterButtons();
    if (TextList && TextList->Count() > 0) {
        Main_Grid->setCurrentRow(0);
        Main_GridClick();
    }
}

void TMain_Form::ShowClearedView()
{
    Main_Grid->setRowCount(0);
    Find_TB->setEnabled(true);
    ResetFilterButtons();
    ClearFilterResult();
    ResetAreaMarks();
    UpdateMainStatus();
    UpdateViewEmpty();
}

void TMain_Form::Open_TBClick()
{
    Open1Click();
    UpdateMainLayout(false);
}

void TMain_Form::Open1Click()
{
    const QStringList picked = PickFiles({OpenDialogFolder(), false});
    if (picked.isEmpty())
        return;
    Save_TB->setEnabled(false);
    OpenLogFile(picked.first(), true);
    IniSettings.LoadDir = folderWithSlash(picked.first());
}

void TMain_Form::OpenLogFile(const QString &FileName, bool AddToRecent)
{
    const TLoadResult result = m_loader.OpenLogFile(FileName, AddToRecent, LoadOptions());
    if (ApplyLoadResult(result))
        ShowOpenedFile(result);
}

void TMain_Form::LoadFileIntoTextList(const QString &FileName)
{
    ApplyLoadResult(m_loader.LoadFileIntoTextList(FileName, LoadOptions()));
}

void TMain_Form::HandleDroppedFiles(const QStringList &FileNames)
{
    const TLoadResult result = m_loader.OpenDroppedFiles(FileNames, LoadOptions());
    if (!ApplyLoadResult(result))
        return;
    SetFileCaption(result.ShownFile);
    Save_TB->setEnabled(false);
    UpdateMainStatus();
}

void TMain_Form::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMain_Form::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    HandleDroppedFiles(paths);
}

bool TMain_Form::dropOnOtherWindow(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::Drop)
        return false;
    auto *window = qobject_cast<QWidget *>(watched);
    if (!window || !window->isWindow() || window == this)
        return false;
    // Files dropped onto any window of the program open in the main view, as on the main window.
    if (event->type() == QEvent::DragEnter)
        dragEnterEvent(static_cast<QDragEnterEvent *>(event));
    else
        dropEvent(static_cast<QDropEvent *>(event));
    return true;
}

void TMain_Form::AcceptDropsOnEveryWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->setAcceptDrops(true);
}

void TMain_Form::PasteFromClipboard()
{
    const TLoadResult result =
        m_loader.PasteText(QGuiApplication::clipboard()->text(), m_clipboardShown, Main_Grid->rowCount());
    if (ApplyLoadResult(result)) {
        Find_TB->setEnabled(true);
        ResetFilterButtons();
        UpdateMainStatus();
        UpdateViewEmpty();
        if (TextList && TextList->Active()) {
            SetClipboardCaption();
            Save_TB->setEnabled(true);
        }
    }
    UpdateMainLayout(false);
}

bool TMain_Form::ConfirmReplaceContent(bool FileReplace)
{
    if (!m_loader.ConfirmReplaceContent(FileReplace, m_appClosing))
        return false;
    ShowClearedView();
    return true;
}

void TMain_Form::ClearFile_TBClick()
{
    const TClearFileResult result = m_loader.ClearOpenedFile(LoadOptions());
    if (result.ViewCleared)
        ShowClearedView();
    if (result.Reopened && ApplyLoadResult(*result.Reopened))
        ShowOpenedFile(*result.Reopened);
    if (result.StoreExisted)
        HideEditMemo();
}

void TMain_Form::Files_TBClick()
{
    // The wait window stands for the whole command, the dialogs included.
    TWaitFormLevel wait(1, this);
    const QStringList picked = PickFiles({OpenDialogFolder(), true});
    if (picked.isEmpty())
        return;
    const TMultiFileLimits limits{IniSettings.ChunkSize, IniSettings.FileSize};
    const TPickResult pick = StartMultiFileList(picked, limits);
    if (pick.Status == TPickResult::TooManyFiles)
        return;
    Save_TB->setEnabled(false);
    if (pick.Status == TPickResult::OpenFailed)
        ShowGeneralError(pick.Error);
    if (pick.Status != TPickResult::Accepted)
        return;
    if (!MultiFile_Form || MultiFile_Form->exec() != QDialog::Accepted || MultiFileList.empty())
        return;
    IniSettings.LoadDir = folderWithSlash(MultiFileList.front().sFn);
    const TLoadResult result = m_loader.LoadMultiFileList(MultiFileList, LoadOptions());
    if (!ApplyLoadResult(result))
        return;
    // The view no longer shows the file named before: the caption and the reload question
    // follow the first file of the new view.
    if (!result.ShownFile.isEmpty())
        SetFileCaption(result.ShownFile);
    wait.close();
    UpdateMainStatus();
}

void TMain_Form::FileList_TBClick()
{
    if (RecentFiles.isEmpty() || !FileList_Form)
        return;
    const QPoint corner = frameGeometry().topLeft();
    int left = 0, top = 0;
    CenterOnMonitor(MonitorAtPoint(corner.x(), corner.y()), FileList_Form->width(), FileList_Form->height(), left, top);
    FileList_Form->move(left, top);
    FileList_Form->exec();
}

void TMain_Form::LoadRecentFiles()
{
    RecentFiles.clear();
    if (const auto list = ReadRecentFiles(FileListFile))
        RecentFiles = *list;
}

void TMain_Form::SaveRecentFiles()
{
    QString error;
    if (!FileListFile.isEmpty() && !WriteRecentFiles(FileListFile, RecentFiles, &error))
        ReportSaveFailure(FileListFile, error);
}

void TMain_Form::Save_TBClick()
{
    if (!StopRecordingForSave())
        return;
    const QStringList picked =
        PickFiles({IniSettings.LastSaveDir, false, QString::number(GetTickCount64()) + QStringLiteral(".log")});
    if (picked.isEmpty())
        return;
    const QString target = picked.first();
    if (TextList) {
        // A byte copy: the saved file keeps the line ends and bytes of what is shown.
        if (!CopyFileSafely(TextList->FileName(), target))
            ReportSaveFailure(target, QStringLiteral("the file could not be written"));
    }
    // The folder, not the file: the next save proposes a new name there.
    IniSettings.LastSaveDir = folderWithSlash(target);
}
