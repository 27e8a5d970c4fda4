#include "plugins/frm_decoder.h"

#include "sharedforms/datadefs.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

QPointer<TDecoder_Form> Decoder_Form;

TDecoder_Form::TDecoder_Form(QWidget *parent)
    : TPluginEntryForm("Decoder_Form", QStringLiteral("Decoder"), QStringLiteral("Decoder-Library"),
                       QStringLiteral("Parameter"), ProgDecoderDllFolder,
                       QStringLiteral("Help/index.html#3.4.1 Add %2F Edit Decoder"), parent)
{
    Help_TB->setObjectName(QStringLiteral("BitBtn1"));
    Msg_ListBox = new QListWidget;
    Msg_ListBox->setObjectName(QStringLiteral("Msg_ListBox"));
    Msg_ListBox->setSelectionMode(QAbstractItemView::NoSelection);
    insertGroup(2, QStringLiteral("Decoder-Messages"), Msg_ListBox, 2);
    connect(OK_BitBtn, &QPushButton::clicked, this, &TDecoder_Form::OK_BitBtnClick);
}

void TDecoder_Form::PrepareAdd()
{
    clearFields(QStringLiteral("Add Decoder"));
    Msg_ListBox->clear();
}

void TDecoder_Form::PrepareEdit(const TDecoderListEntry &Entry)
{
    setCaption(QStringLiteral("Edit Decoder"));
    Name_Edit->setText(Entry.sName);
    DllFileName = Entry.sDllFn;
    showLibrary();
    AddInfo_Memo->setPlainText(Entry.sAddInfo);
    Param_Memo->setPlainText(Entry.sParam);
    Msg_ListBox->clear();
    for (const auto &message : Entry.msgList)
        Msg_ListBox->addItem(message->sName);
}

TDecoderDraft TDecoder_Form::Draft() const
{
    return {Name_Edit->text(), DllFileName, AddInfo_Memo->toPlainText(), Param_Memo->toPlainText()};
}

void TDecoder_Form::ChooseLibrary(const QString &Path)
{
    Msg_ListBox->clear();
    const QStringList names = TDecoderListSetup(DecoderXmlFile, DecoderDllFolder).PreviewMessages(Path);
    Msg_ListBox->addItems(names);
    DllFileName = names.isEmpty() ? QString() : QFileInfo(Path).absoluteFilePath();
    showLibrary();
}

void TDecoder_Form::OK_BitBtnClick()
{
    if (DllFileName.isEmpty() || !QFileInfo(DllFileName).isFile()) {
        MsgDialog(1, QStringLiteral("Corvana"), QStringLiteral("Decoder-DLL not found!"), QStringLiteral("OK"),
                  QString(), QString(), 0, 0, 0, 1);
        return;
    }
    if (Name_Edit->text().isEmpty())
        Name_Edit->setText(TDecoderListSetup(DecoderXmlFile, DecoderDllFolder).DefaultName());
    accept();
}
