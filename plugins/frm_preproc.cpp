#include "plugins/frm_preproc.h"

#include "sharedforms/datadefs.h"

#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

QPointer<TPreProc_Form> PreProc_Form;

TPreProc_Form::TPreProc_Form(QWidget *parent)
    : TPluginEntryForm("PreProc_Form", QStringLiteral("Pre-Processor"), QStringLiteral("Library"),
                       QStringLiteral("Parameters"), ProgPreProcessorDllFolder,
                       QStringLiteral("Help/index.html#3.5.1%20Add%20%2F%20Edit%20Data-Processor"), parent)
{
    Clear_TB2 = new QToolButton(Param_Memo->parentWidget());
    Clear_TB2->setObjectName(QStringLiteral("Clear_TB2"));
    Clear_TB2->setText(QStringLiteral("Clear"));
    Clear_TB2->setToolTip(QStringLiteral("clear Message"));
    Param_Memo->parentWidget()->layout()->addWidget(Clear_TB2);
    connect(Clear_TB2, &QToolButton::clicked, Param_Memo, &QPlainTextEdit::clear);
    connect(OK_BitBtn, &QPushButton::clicked, this, &TPreProc_Form::OK_BitBtnClick);
}

void TPreProc_Form::PrepareAdd()
{
    clearFields(QStringLiteral("Add Pre-Processor"));
    IsNewEntry = true;
}

void TPreProc_Form::PrepareEdit(const TPreprocEntry &Entry)
{
    setCaption(QStringLiteral("Edit Preproc"));
    Name_Edit->setText(Entry.sName);
    DllFileName = Entry.sDllFn;
    showLibrary();
    AddInfo_Memo->setPlainText(Entry.sAddInfo);
    IsNewEntry = false;
    Param_Memo->setPlainText(Entry.sParam);
}

TPreprocDraft TPreProc_Form::Draft() const
{
    return {Name_Edit->text(), DllFileName, AddInfo_Memo->toPlainText(), Param_Memo->toPlainText()};
}

void TPreProc_Form::libraryChosen(const QString &Path)
{
    DllFileName = QFileInfo(Path).absoluteFilePath();
    showLibrary();
}

void TPreProc_Form::OK_BitBtnClick()
{
    const TSetupResult check = TPreprocListSetup(PreprocXmlFile, ProcessorDllFolder).CheckDraft(Draft(), IsNewEntry);
    if (!check.ok()) {
        MsgDialog(1, check.caption, check.text, QStringLiteral("OK"), QString(), QString(), 0, 0, 0, 1);
        return;
    }
    accept();
}
