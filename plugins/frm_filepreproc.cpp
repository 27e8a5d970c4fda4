#include "plugins/frm_filepreproc.h"

#include "sharedforms/datadefs.h"
#include "engine/configlists.h"
#include "engine/mainsettings.h"
#include "sharedforms/instancecaption.h"
#include "plugins/filepreprocessing.h"
#include "plugins/fr_preproc.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

QPointer<TFilePreProc_Form> FilePreProc_Form;

TFilePreProc_Form::TFilePreProc_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FilePreProc_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana - File Pre-Processing")));
    resize(460, 230);

    auto *fileLabel = new QLabel(QStringLiteral("Log-File"), this);
    fileLabel->setGeometry(8, 8, 200, 18);
    File_Edit = new QLineEdit(this);
    File_Edit->setObjectName(QStringLiteral("File_Edit"));
    File_Edit->setGeometry(8, 28, 410, 24);
    Open_TB = new QToolButton(this);
    Open_TB->setObjectName(QStringLiteral("Open_TB"));
    Open_TB->setText(QStringLiteral("..."));
    Open_TB->setToolTip(QStringLiteral("select Log-File"));
    Open_TB->setAutoRaise(true);
    Open_TB->setGeometry(424, 28, 28, 24);
    connect(Open_TB, &QToolButton::clicked, this, &TFilePreProc_Form::Open_TBClick);

    auto *procLabel = new QLabel(QStringLiteral("Pre-Processor"), this);
    procLabel->setGeometry(8, 60, 200, 18);
    PreProcessor_Frame1 = new TPreProcessor_Frame(this);
    PreProcessor_Frame1->setObjectName(QStringLiteral("PreProcessor_Frame1"));
    PreProcessor_Frame1->move(8, 78);
    // A processor picked through the frame's chooser shows its library and info at once.
    connect(PreProcessor_Frame1, &TSelectorFrame::itemChosen, this, &TFilePreProc_Form::ShowProcessorInfo);

    Info_Memo = new QPlainTextEdit(this);
    Info_Memo->setObjectName(QStringLiteral("Info_Memo"));
    Info_Memo->setReadOnly(true);
    Info_Memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFCF0; }")); // $F0FCFF
    Info_Memo->setGeometry(8, 108, 444, 72);

    Bottom_Panel = new QWidget(this);
    Bottom_Panel->setObjectName(QStringLiteral("Bottom_Panel"));
    Bottom_Panel->setGeometry(0, 186, 460, 40);
    Bottom_Panel->installEventFilter(this);
    Help_TB = new QToolButton(Bottom_Panel);
    Help_TB->setObjectName(QStringLiteral("Help_TB"));
    Help_TB->setText(QStringLiteral("?"));
    Help_TB->setToolTip(QStringLiteral("Help"));
    Help_TB->setGeometry(8, 6, 28, 28);
    connect(Help_TB, &QToolButton::clicked, this, [this] {
        if (ShowHelp)
            ShowHelp(QStringLiteral("Help/index.html#2.6.4 Open Log-File with Pre-Processor"));
    });
    OK_BitBtn = new QPushButton(QStringLiteral("Start"), Bottom_Panel);
    OK_BitBtn->setObjectName(QStringLiteral("OK_BitBtn"));
    OK_BitBtn->resize(90, 28);
    connect(OK_BitBtn, &QPushButton::clicked, this, &TFilePreProc_Form::OK_BitBtnClick);
    Cancel_BitBtn = new QPushButton(QStringLiteral("Cancel"), Bottom_Panel);
    Cancel_BitBtn->setObjectName(QStringLiteral("Cancel_BitBtn"));
    Cancel_BitBtn->resize(90, 28);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
    Bottom_PanelResize();
}

void TFilePreProc_Form::ChooseProcessor(std::int32_t Idx)
{
    PreProcessor_Frame1->SetSizeAndItem(Idx);
    ShowProcessorInfo();
}

const TPreprocEntry *TFilePreProc_Form::ChosenProcessor() const
{
    const std::optional<std::int32_t> idx = PreProcessor_Frame1->SelectedIdx();
    return idx ? FindPreprocEntry(*idx) : nullptr;
}

void TFilePreProc_Form::ShowProcessorInfo()
{
    Info_Memo->clear();
    const TPreprocEntry *entry = ChosenProcessor();
    if (!entry || !IsUsableProcessorIdx(entry->idx))
        return;
    Info_Memo->appendPlainText(QStringLiteral("DLL: ") + QFileInfo(entry->sDllFn).fileName());
    Info_Memo->appendPlainText(QStringLiteral("Info: ") + entry->sAddInfo);
}

void TFilePreProc_Form::showEvent(QShowEvent *Event)
{
    TPreProcSettings &settings = IniSettings.PreProc;
    if (!QFileInfo(settings.LastFile).isFile())
        settings.LastFile.clear();
    File_Edit->setText(settings.LastFile);
    ChooseProcessor(settings.LastIdx);
    QDialog::showEvent(Event);
}

void TFilePreProc_Form::Open_TBClick()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("select Log-File"), File_Edit->text());
    if (file.isEmpty())
        return;
    IniSettings.PreProc.LastFile = file;
    File_Edit->setText(file);
}

void TFilePreProc_Form::OK_BitBtnClick()
{
    const QString logFile = File_Edit->text();
    const TPreprocEntry *entry = ChosenProcessor();
    if (!QFileInfo(logFile).isFile() || !IsChosenFileProcessor(entry)) {
        // The window stays open for another choice.
        const TFilePreProcStatus status = QFileInfo(logFile).isFile() ? TFilePreProcStatus::NoProcessor
                                                                      : TFilePreProcStatus::NoLogFile;
        MsgDialog(1, QStringLiteral("Corvana"), FilePreProcStatusText(status), QStringLiteral("OK"), {}, {}, 0, 0, 0, 1);
        return;
    }
    TFilePreProcResult result;
    {
        TWaitFormLevel wait(1, this);
        result = RunFilePreProcessor(entry, logFile, TempFolder);
    }
    if (result.Status == TFilePreProcStatus::Done) {
        if (OpenLog)
            OpenLog(result.OutputPath);
    } else {
        PlatformMessageBox(this, false, QCoreApplication::applicationName(), FilePreProcStatusText(result.Status));
    }
    accept();
}

void TFilePreProc_Form::RememberProcessor()
{
    const TPreprocEntry *entry = ChosenProcessor();
    IniSettings.PreProc.LastIdx = entry ? entry->idx : -1;
}

// A minimised window is brought back instead of closed.
void TFilePreProc_Form::closeEvent(QCloseEvent *Event)
{
    if (isMinimized()) {
        Event->ignore();
        showNormal();
        return;
    }
    QDialog::closeEvent(Event);
}

void TFilePreProc_Form::done(int Result)
{
    RememberProcessor();
    QDialog::done(Result);
}

bool TFilePreProc_Form::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == Bottom_Panel && Event->type() == QEvent::Resize)
        Bottom_PanelResize();
    return QDialog::eventFilter(Watched, Event);
}

void TFilePreProc_Form::resizeEvent(QResizeEvent *Event)
{
    Bottom_Panel->setGeometry(0, height() - 44, width(), 44);
    QDialog::resizeEvent(Event);
}

void TFilePreProc_Form::Bottom_PanelResize()
{
    const int right = Bottom_Panel->width();
    Cancel_BitBtn->move(right - 8 - Cancel_BitBtn->width(), 8);
    OK_BitBtn->move(Cancel_BitBtn->x() - 4 - OK_BitBtn->width(), 8);
}
