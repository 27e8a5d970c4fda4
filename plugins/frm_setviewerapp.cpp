#include "plugins/frm_setviewerapp.h"

#include "sharedforms/datadefs.h"
#include "plugins/dialogbuttonbar.h"
#include "plugins/pluginsetuphost.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TViewerEntry_Form> ViewerEntry_Form;

TViewerEntry_Form::TViewerEntry_Form(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("ViewerEntry_Form"));
    setWindowTitle(QStringLiteral("Setup Result-Viewer App"));
    resize(480, 300);
    Name_Edit = new QLineEdit;
    Name_Edit->setObjectName(QStringLiteral("Name_Edit"));
    Viewer_Edit = new QLineEdit;
    Viewer_Edit->setObjectName(QStringLiteral("Viewer_Edit"));
    DllFn_TB = new QToolButton;
    DllFn_TB->setObjectName(QStringLiteral("DllFn_TB"));
    DllFn_TB->setText(QStringLiteral("..."));
    DllFn_TB->setToolTip(QStringLiteral("Select Decoder-DLL"));
    Param_Edit = new QLineEdit;
    Param_Edit->setObjectName(QStringLiteral("Param_Edit"));
    AddInfo_Memo = new QPlainTextEdit;
    AddInfo_Memo->setObjectName(QStringLiteral("AddInfo_Memo"));
    Help_TB = new QPushButton(QStringLiteral("Help"));
    auto *program = new QHBoxLayout;
    program->addWidget(Viewer_Edit, 1);
    program->addWidget(DllFn_TB);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name"), Name_Edit);
    fields->addRow(QStringLiteral("Result-Viewer Application"), program);
    fields->addRow(QStringLiteral("Command-Line Parameters"), Param_Edit);
    fields->addRow(QStringLiteral("Add-Info"), AddInfo_Memo);
    const DialogButtonBar buttons = MakeDialogButtonBar(Help_TB);
    OK_BitBtn = buttons.OK;
    Cancel_BitBtn = buttons.Cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons.Layout);
    connect(DllFn_TB, &QToolButton::clicked, this, &TViewerEntry_Form::DllFn_TBClick);
    connect(OK_BitBtn, &QPushButton::clicked, this, &TViewerEntry_Form::OK_BitBtnClick);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Help_TB, &QPushButton::clicked, this, [] {
        ShowPluginHelp(QStringLiteral("Help/index.html#3.6.1%20Add%20%2F%20Edit%20Result-Viewer"));
    });
}

void TViewerEntry_Form::Prepare(const TResultViewerEntry *Entry)
{
    Name_Edit->setText(Entry ? Entry->sName : QStringLiteral("ResultViewer_"));
    Viewer_Edit->setText(Entry ? Entry->sFn : QString());
    Viewer_Edit->setToolTip(Viewer_Edit->text());
    Param_Edit->setText(Entry ? Entry->sParam : QStringLiteral("<file>"));
    AddInfo_Memo->setPlainText(Entry ? Entry->sInfo : QString());
}

TResultViewerDraft TViewerEntry_Form::Draft() const
{
    return {Name_Edit->text(), Viewer_Edit->text(), Param_Edit->text(), AddInfo_Memo->toPlainText()};
}

void TViewerEntry_Form::DllFn_TBClick()
{
    const QString file = FilePicker ? FilePicker()
                                    : QFileDialog::getOpenFileName(this, QString(), QString(), QString(), nullptr,
                                                                   QFileDialog::DontUseNativeDialog);
    if (file.isEmpty())
        return;
    Viewer_Edit->setText(file);
    Viewer_Edit->setToolTip(file);
}

void TViewerEntry_Form::OK_BitBtnClick()
{
    const TSetupResult check = TResultViewerListSetup(ResultViewerXmlFile).CheckDraft(Draft());
    if (!check.ok()) {
        MsgDialog(1, check.caption, check.text, QStringLiteral("OK"), QString(), QString(), 0, 0, 0, 1);
        return;
    }
    accept();
}
