#include "plugins/plugintestform.h"

#include "engine/datadefs.h"
#include "routines/shortenpath.h"
#include "platform/colorref.h"
#include "plugins/pluginsetuphost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void shade(QWidget *Widget, platform::ColorRef Color)
{
    QPalette palette = Widget->palette();
    palette.setColor(QPalette::Base, platform::toQColor(Color));
    palette.setColor(QPalette::Window, platform::toQColor(Color));
    Widget->setPalette(palette);
    Widget->setAutoFillBackground(true);
}

} // namespace

TPluginTestForm::TPluginTestForm(std::vector<const char *> Exports, TTestWindowSettings &Settings,
                                 const QString &HelpTopic, QWidget *parent)
    : QDialog(parent), m_tester(std::move(Exports), TempFolder), m_settings(Settings)
{
    resize(640, 600);
    Lib_Label = new QLabel;
    Lib_Label->setObjectName(QStringLiteral("Lib_Label"));
    Load_TB = toolButton("Load_TB", QStringLiteral("Load"));
    Load_TB->setCheckable(true);
    Free_TB = toolButton("Free_TB", QStringLiteral("Free"));
    CheckExp_TB = toolButton("CheckExp_TB", QStringLiteral("Check Exports"));
    GetDescr_TB = toolButton("GetDescr_TB", QStringLiteral("Get Descr."));
    Msg_RB = new QRadioButton(QStringLiteral("Message"));
    Msg_RB->setObjectName(QStringLiteral("Msg_RB"));
    File_RB = new QRadioButton(QStringLiteral("File"));
    File_RB->setObjectName(QStringLiteral("File_RB"));
    File_Label = new QLabel;
    File_Label->setObjectName(QStringLiteral("File_Label"));
    OpenFile_TB = toolButton("OpenFile_TB", QStringLiteral("..."));
    Msg_Memo = new QPlainTextEdit;
    Msg_Memo->setObjectName(QStringLiteral("Msg_Memo"));
    Param_Memo = new QPlainTextEdit;
    Param_Memo->setObjectName(QStringLiteral("Param_Memo"));
    Log_Memo = new QPlainTextEdit;
    Log_Memo->setObjectName(QStringLiteral("Log_Memo"));
    Log_Memo->setReadOnly(true);
    Clear_TB3 = toolButton("Clear_TB3", QStringLiteral("Clear"));
    Start_TB = toolButton("Start_TB", QStringLiteral("Start"));
    Cancel_BitBtn = new QPushButton(QStringLiteral("Cancel"));
    Cancel_BitBtn->setObjectName(QStringLiteral("Cancel_BitBtn"));
    Help_BitBtn = new QPushButton(QStringLiteral("Help"));

    auto *top = new QHBoxLayout;
    top->addWidget(Lib_Label, 1);
    top->addWidget(Load_TB);
    top->addWidget(Free_TB);
    ExportRow = new QHBoxLayout;
    ExportRow->addWidget(CheckExp_TB);
    ExportRow->addWidget(GetDescr_TB);
    ExportRow->addStretch(1);
    auto *input = new QHBoxLayout;
    input->addWidget(Msg_RB);
    input->addWidget(File_RB);
    input->addWidget(File_Label, 1);
    input->addWidget(OpenFile_TB);
    Msg_Panel = new QWidget;
    auto *msgLayout = new QVBoxLayout(Msg_Panel);
    msgLayout->setContentsMargins(0, 0, 0, 0);
    msgLayout->addWidget(new QLabel(QStringLiteral("Message")));
    msgLayout->addWidget(Msg_Memo);
    auto *logHead = new QHBoxLayout;
    logHead->addWidget(new QLabel(QStringLiteral("Log / Output / Result")), 1);
    logHead->addWidget(Clear_TB3);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Help_BitBtn);
    bottom->addStretch(1);
    bottom->addWidget(Start_TB);
    bottom->addStretch(1);
    bottom->addWidget(Cancel_BitBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(ExportRow);
    layout->addLayout(input);
    layout->addWidget(Msg_Panel, 1);
    layout->addWidget(new QLabel(QStringLiteral("Parameter")));
    layout->addWidget(Param_Memo, 1);
    layout->addLayout(logHead);
    layout->addWidget(Log_Memo, 2);
    layout->addLayout(bottom);

    connect(Load_TB, &QToolButton::clicked, this, &TPluginTestForm::Load_TBClick);
    connect(Free_TB, &QToolButton::clicked, this, [this] {
        UnloadLibrary();
        UpdateButtons();
    });
    connect(CheckExp_TB, &QToolButton::clicked, this, [this] {
        AddLog(m_tester.CheckExports());
        UpdateButtons();
    });
    connect(GetDescr_TB, &QToolButton::clicked, this, [this] { AddLog(m_tester.Description()); });
    connect(Clear_TB3, &QToolButton::clicked, Log_Memo, &QPlainTextEdit::clear);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Help_BitBtn, &QPushButton::clicked, this, [HelpTopic] { ShowPluginHelp(HelpTopic); });
}

QToolButton *TPluginTestForm::toolButton(const char *Name, const QString &Text, const QString &Hint)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(Name));
    button->setText(Text);
    button->setToolTip(Hint);
    return button;
}

void TPluginTestForm::AddLog(const QString &Text)
{
    Log_Memo->appendPlainText(Text);
}

void TPluginTestForm::AddLog(const QStringList &Lines)
{
    for (const QString &line : Lines)
        AddLog(line);
}

void TPluginTestForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TPluginTestForm::FormShow()
{
    Lib_Label->setText(ShortenPathToWidth(m_dllFn, Lib_Label->fontMetrics(), 450));
    Msg_Memo->setPlainText(m_settings.MsgTxt);
    Param_Memo->setPlainText(m_settings.ParamTxt);
    Msg_RB->setChecked(m_settings.Msg);
    File_RB->setChecked(!m_settings.Msg);
    File_Label->setText(ShortenPathToWidth(m_settings.Fn, File_Label->fontMetrics(), 390));
    Log_Memo->clear();
    UpdateButtons();
}

void TPluginTestForm::Load_TBClick()
{
    if (Load_TB->isChecked()) {
        const QStringList log = m_tester.Load(m_dllFn);
        AddLog(log);
        if (!m_tester.IsLoaded())
            Load_TB->setChecked(false);
    } else {
        UnloadLibrary();
    }
    UpdateButtons();
}

void TPluginTestForm::UnloadLibrary()
{
    Load_TB->setChecked(false);
    AddLog(m_tester.Unload());
}

void TPluginTestForm::UpdateButtons()
{
    const bool loaded = m_tester.IsLoaded();
    for (QToolButton *button : findChildren<QToolButton *>())
        if (button != Load_TB && button != Free_TB && button != Clear_TB3)
            button->setEnabled(false);
    CheckExp_TB->setEnabled(loaded);
    Start_TB->setEnabled(loaded);
    Msg_RB->setEnabled(loaded);
    File_RB->setEnabled(loaded);
    GetDescr_TB->setEnabled(loaded && m_tester.Resolved("GetDataProcessorDescription"));
    shade(Msg_Memo, loaded ? 0xFFFFFF : 0xEAEAEA);
    shade(Param_Memo, loaded ? 0xFFFFFF : 0xEAEAEA);
    UpdateInputLayout();
}

void TPluginTestForm::UpdateInputLayout()
{
    const bool file = File_RB->isChecked();
    Msg_Panel->setVisible(!file);
    OpenFile_TB->setEnabled(file && File_RB->isEnabled());
    shade(File_Label, file ? 0xF0FCFF : 0x808080);
}

void TPluginTestForm::done(int Result)
{
    UnloadLibrary();
    m_settings.MsgTxt = Msg_Memo->toPlainText();
    m_settings.ParamTxt = Param_Memo->toPlainText();
    m_settings.Msg = Msg_RB->isChecked();
    QDialog::done(Result);
}
