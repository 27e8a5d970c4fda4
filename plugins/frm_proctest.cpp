#include "plugins/frm_proctest.h"

#include "engine/datadefs.h"
#include "routines/shortenpath.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

QPointer<TProcTest_Form> ProcTest_Form;

TProcTest_Form::TProcTest_Form(QWidget *parent)
    : TPluginTestForm(TPluginTester::ProcessorExports(), IniSettings.ProcTest,
                      QStringLiteral("Help/index.html#3.5.2%20Test%20Data-Processor"), parent)
{
    setObjectName(QStringLiteral("ProcTest_Form"));
    setWindowTitle(QStringLiteral("Test Processor"));
    OpenDialog_TB = toolButton("OpenDialog_TB", QStringLiteral("Open Dialog"));
    DialogHandle_TB = toolButton("DialogHandle_TB", QStringLiteral("Dialog Handle"));
    InitDialog_TB = toolButton("InitDialog_TB", QStringLiteral("Init Dialog"));
    Clear_TB1 = toolButton("Clear_TB1", QStringLiteral("Clear Msg"));
    Clear_TB2 = toolButton("Clear_TB2", QStringLiteral("Clear Params"));
    Hex_TB = toolButton("Hex_TB", QStringLiteral("Corvana Mode"), QStringLiteral("Corvana64 Format"));
    HexMsg_TB = toolButton("HexMsg_TB", QStringLiteral("Msg-Data to Hex-Data"));
    HexParam_TB = toolButton("HexParam_TB", QStringLiteral("Params to Hex-Data"));
    for (QToolButton *toggle : {Hex_TB, HexMsg_TB, HexParam_TB})
        toggle->setCheckable(true);
    Hex_TB->setChecked(true);
    int at = 2;
    for (QToolButton *button : {OpenDialog_TB, DialogHandle_TB, InitDialog_TB})
        ExportRow->insertWidget(at++, button);
    auto *modes = new QHBoxLayout;
    for (QToolButton *button : {Hex_TB, HexMsg_TB, HexParam_TB, Clear_TB1, Clear_TB2})
        modes->addWidget(button);
    modes->addStretch(1);
    static_cast<QVBoxLayout *>(layout())->insertLayout(2, modes);

    connect(OpenDialog_TB, &QToolButton::clicked, this, [this] { AddLog(m_tester.OpenDialog()); });
    connect(DialogHandle_TB, &QToolButton::clicked, this, [this] { AddLog(m_tester.DialogHandle()); });
    connect(InitDialog_TB, &QToolButton::clicked, this,
            [this] { AddLog(m_tester.InitDialog(Param_Memo->toPlainText().toLocal8Bit())); });
    connect(Clear_TB1, &QToolButton::clicked, Msg_Memo, &QPlainTextEdit::clear);
    connect(Clear_TB2, &QToolButton::clicked, Param_Memo, &QPlainTextEdit::clear);
    connect(Start_TB, &QToolButton::clicked, this, &TProcTest_Form::Start_TBClick);
    connect(OpenFile_TB, &QToolButton::clicked, this, &TProcTest_Form::OpenFile_TBClick);
    connect(Msg_RB, &QRadioButton::toggled, this, &TProcTest_Form::UpdateInputLayout);
}

void TProcTest_Form::UpdateButtons()
{
    TPluginTestForm::UpdateButtons();
    const bool loaded = m_tester.IsLoaded();
    OpenDialog_TB->setEnabled(loaded && m_tester.Resolved("SetupDataProcessorDialog"));
    DialogHandle_TB->setEnabled(loaded && m_tester.Resolved("GetDataProcessorDialogHandle"));
    InitDialog_TB->setEnabled(loaded && m_tester.Resolved("InitDataProcessorDialog"));
    for (QToolButton *button : {Clear_TB1, Clear_TB2, Hex_TB, HexMsg_TB, HexParam_TB})
        button->setEnabled(true);
}

void TProcTest_Form::Start_TBClick()
{
    // File input is offered but runs nothing here; the file pre-processing window runs files.
    if (!m_tester.IsLoaded() || !Msg_RB->isChecked())
        return;
    const TProcTestInput input = ProcTestInput(Msg_Memo->toPlainText(), Param_Memo->toPlainText(), Hex_TB->isChecked(),
                                               HexMsg_TB->isChecked(), HexParam_TB->isChecked());
    AddLog(m_tester.StartMsg(input.Data, input.Param));
}

void TProcTest_Form::OpenFile_TBClick()
{
    const QString file = FilePicker ? FilePicker()
                                    : QFileDialog::getOpenFileName(this, QString(), QString(), QString(), nullptr,
                                                                   QFileDialog::DontUseNativeDialog);
    if (file.isEmpty())
        return;
    m_settings.Fn = file;
    File_Label->setText(ShortenPathToWidth(file, File_Label->fontMetrics(), 390));
}
