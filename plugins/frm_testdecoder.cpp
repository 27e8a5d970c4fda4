#include "plugins/frm_testdecoder.h"

#include "engine/datadefs.h"
#include "platform/colorref.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

QPointer<TTestDecoder_Form> TestDecoder_Form;

TTestDecoder_Form::TTestDecoder_Form(QWidget *parent)
    : TPluginTestForm(TPluginTester::DecoderExports(), IniSettings.DecTest,
                      QStringLiteral("Help/index.html#3.4.2%20Test%20Decoder"), parent)
{
    setObjectName(QStringLiteral("TestDecoder_Form"));
    setWindowTitle(QStringLiteral("Test Decoder"));
    GetMsg_TB = toolButton("GetMsg_TB", QStringLiteral("Get Messages"));
    ExportRow->insertWidget(2, GetMsg_TB);
    connect(GetMsg_TB, &QToolButton::clicked, this, [this] { AddLog(m_tester.DecoderMessages()); });
    connect(Start_TB, &QToolButton::clicked, this, &TTestDecoder_Form::Start_TBClick);
}

void TTestDecoder_Form::FormShow()
{
    TPluginTestForm::FormShow();
    // A decoder decodes messages only.
    Msg_RB->setChecked(true);
    File_RB->setEnabled(false);
    File_Label->setEnabled(false);
    OpenFile_TB->setEnabled(false);
    QPalette palette = File_Label->palette();
    palette.setColor(QPalette::Window, platform::toQColor(0x808080));
    File_Label->setPalette(palette);
    UpdateInputLayout();
}

void TTestDecoder_Form::UpdateButtons()
{
    TPluginTestForm::UpdateButtons();
    GetMsg_TB->setEnabled(m_tester.IsLoaded() && m_tester.Resolved("GetDecoderMessages"));
    File_RB->setEnabled(false);
}

void TTestDecoder_Form::Start_TBClick()
{
    if (!m_tester.IsLoaded() || !Msg_RB->isChecked())
        return;
    const TProcTestInput input = DecoderTestInput(Msg_Memo->toPlainText(), Param_Memo->toPlainText());
    AddLog(m_tester.StartMsg(input.Data, input.Param));
}
