#include "live/frm_playerset.h"

#include "plugins/fr_decoder.h"
#include "plugins/fr_preproc.h"
#include "plugins/fr_profile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

QPointer<TPlayerSet_Form> PlayerSet_Form;

namespace {

template <typename Frame>
Frame *MakeSelector(QWidget *Parent, const char *Name, int LabelWidth)
{
    auto *frame = new Frame(Parent);
    frame->setObjectName(QString::fromLatin1(Name));
    frame->SetLabelWidth(LabelWidth);
    return frame;
}

QRadioButton *MakeRadio(QWidget *Parent, const char *Name, const QString &Text, int X, int Y)
{
    auto *radio = new QRadioButton(Text, Parent);
    radio->setObjectName(QString::fromLatin1(Name));
    radio->setGeometry(X, Y, 130, 22);
    return radio;
}

QSpinBox *MakeSpin(QWidget *Parent, const char *Name, int Low, int High, int Step, int X, int Y)
{
    auto *spin = new QSpinBox(Parent);
    spin->setObjectName(QString::fromLatin1(Name));
    spin->setRange(Low, High);
    spin->setSingleStep(Step);
    spin->setGeometry(X, Y, 80, 24);
    return spin;
}

} // namespace

TPlayerSet_Form::TPlayerSet_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PlayerSet_Form"));
    setWindowTitle(QStringLiteral("Corvana64 - Player Settings"));
    setFixedSize(456, 321);

    Ipc_GB = new QGroupBox(QStringLiteral("IPC"), this);
    Ipc_GB->setGeometry(8, 4, 440, 54);
    ShowLog_CB = new QCheckBox(QStringLiteral("Show Log"), Ipc_GB);
    ShowLog_CB->setObjectName(QStringLiteral("ShowLog_CB"));
    ShowLog_CB->setGeometry(8, 22, 90, 22);
    LogDebug_CB = new QCheckBox(QStringLiteral("Debug Mode"), Ipc_GB);
    LogDebug_CB->setObjectName(QStringLiteral("LogDebug_CB"));
    LogDebug_CB->setGeometry(100, 22, 100, 22);
    (new QLabel(QStringLiteral("IPC-Server ID"), Ipc_GB))->setGeometry(206, 22, 90, 22);
    PipeName_Edit = new QLineEdit(Ipc_GB);
    PipeName_Edit->setObjectName(QStringLiteral("PipeName_Edit"));
    PipeName_Edit->setGeometry(296, 22, 136, 22);
    // The player is always a client; the choice exists but is never offered.
    IpcServer_RB = MakeRadio(Ipc_GB, "IpcServer_RB", QStringLiteral("Server"), 0, 0);
    IpcClient_RB = MakeRadio(Ipc_GB, "IpcClient_RB", QStringLiteral("Client"), 0, 0);
    IpcServer_RB->hide();
    IpcClient_RB->hide();

    Options_GB = new QGroupBox(QStringLiteral("Message Processor"), this);
    Options_GB->setObjectName(QStringLiteral("Options_GB"));
    Options_GB->setGeometry(8, 62, 440, 80);
    None_RB = MakeRadio(Options_GB, "None_RB", QStringLiteral("none"), 8, 22);
    Fmt_RB = MakeRadio(Options_GB, "Fmt_RB", QStringLiteral("Format"), 110, 22);
    Prof_RB = MakeRadio(Options_GB, "Prof_RB", QStringLiteral("Decoder Profile"), 212, 22);
    Dec_RB = MakeRadio(Options_GB, "Dec_RB", QStringLiteral("Decoder"), 346, 22);
    Dec_RB->setFixedWidth(86);
    PreProcessor_Frame1 = MakeSelector<TPreProcessor_Frame>(Options_GB, "PreProcessor_Frame1", 290);
    Profile_Frame1 = MakeSelector<TProfile_Frame>(Options_GB, "Profile_Frame1", 290);
    Decoder_Frame1 = MakeSelector<TDecoder_Frame>(Options_GB, "Decoder_Frame1", 290);

    Freq_GB = new QGroupBox(QStringLiteral("Frequency"), this);
    Freq_GB->setGeometry(8, 176, 440, 100);
    FreqManu_RB = MakeRadio(Freq_GB, "FreqManu_RB", QStringLiteral("fix"), 8, 22);
    FreqManu_RB->setFixedWidth(60);
    Freq_SpinEdit = MakeSpin(Freq_GB, "Freq_SpinEdit", 100, 60000, 100, 70, 22);
    (new QLabel(QStringLiteral("msec"), Freq_GB))->setGeometry(156, 22, 40, 22);
    FreqAuto_RB = MakeRadio(Freq_GB, "FreqAuto_RB", QStringLiteral("variable"), 8, 60);
    FreqAuto_RB->setFixedWidth(80);
    TimeProcessor_Frame = MakeSelector<TPreProcessor_Frame>(Freq_GB, "TimeProcessor_Frame", 116);
    TimeProcessor_Frame->move(90, 60);
    (new QLabel(QStringLiteral("min [msec]"), Freq_GB))->setGeometry(246, 44, 80, 16);
    FreqMin_SpinEdit = MakeSpin(Freq_GB, "FreqMin_SpinEdit", 100, 900, 100, 246, 60);
    (new QLabel(QStringLiteral("max [sec]"), Freq_GB))->setGeometry(336, 44, 80, 16);
    FreqMax_SpinEdit = MakeSpin(Freq_GB, "FreqMax_SpinEdit", 1, 300, 1, 336, 60);

    OK_BitBtn = new QPushButton(QStringLiteral("OK"), this);
    OK_BitBtn->setObjectName(QStringLiteral("OK_BitBtn"));
    OK_BitBtn->setGeometry(276, 286, 80, 28);
    OK_BitBtn->setDefault(true);
    Cancel_BitBtn = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel_BitBtn->setObjectName(QStringLiteral("Cancel_BitBtn"));
    Cancel_BitBtn->setGeometry(364, 286, 80, 28);
    Help_TB = new QToolButton(this);
    Help_TB->setObjectName(QStringLiteral("Help_TB"));
    Help_TB->setText(QStringLiteral("Help"));
    Help_TB->setGeometry(8, 286, 56, 28);

    for (QRadioButton *radio : {None_RB, Fmt_RB, Prof_RB, Dec_RB})
        connect(radio, &QRadioButton::toggled, this, [this] { ShowProcessorFrame(); });
    for (QRadioButton *radio : {FreqManu_RB, FreqAuto_RB})
        connect(radio, &QRadioButton::toggled, this, [this] { UpdateFrequencyControls(); });
    connect(OK_BitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Help_TB, &QToolButton::clicked, this, [this] {
        if (ShowHelp)
            ShowHelp(QStringLiteral("Help/index.html#2.6.16.4%20Player%20Settings"));
    });
}

int TPlayerSet_Form::CheckedMode() const
{
    return Fmt_RB->isChecked() ? 1 : Prof_RB->isChecked() ? 2 : Dec_RB->isChecked() ? 3 : 0;
}

void TPlayerSet_Form::ShowProcessorFrame()
{
    QWidget *frames[] = {PreProcessor_Frame1, Profile_Frame1, Decoder_Frame1};
    for (QWidget *frame : frames)
        frame->hide();
    const int mode = CheckedMode();
    if (mode == 0)
        return;
    QWidget *frame = frames[mode - 1];
    frame->move(Fmt_RB->x(), Fmt_RB->y() + Fmt_RB->height() + 4);
    frame->show();
    Options_GB->resize(Options_GB->width(), frame->y() + frame->height() + 25);
    Freq_GB->move(Freq_GB->x(), Options_GB->geometry().bottom() + 4);
}

void TPlayerSet_Form::UpdateFrequencyControls()
{
    const bool fixed = FreqManu_RB->isChecked();
    Freq_SpinEdit->setEnabled(fixed);
    for (QWidget *control : std::initializer_list<QWidget *>{TimeProcessor_Frame, FreqMin_SpinEdit, FreqMax_SpinEdit})
        control->setEnabled(!fixed);
}

void TPlayerSet_Form::FillChoosers(const PlayerSelections &Selections)
{
    PreProcessor_Frame1->SetSizeAndItem(Selections.ProcIdx);
    TimeProcessor_Frame->SetSizeAndItem(Selections.FreqIdx);
    Profile_Frame1->SetSizeAndItem(Selections.ProfileIdx);
    Decoder_Frame1->SetSizeAndItem(Selections.DecoderIdx, Selections.DecoderSid);
}

PlayerSelections TPlayerSet_Form::ChosenSelections() const
{
    const TDecoderMsgId message = Decoder_Frame1->SelectedId();
    return {PreProcessor_Frame1->SelectedIdxOr(-1), Profile_Frame1->SelectedIdxOr(-1), message.DecoderIdx, message.Sid,
            TimeProcessor_Frame->SelectedIdxOr(-1)};
}

bool TPlayerSet_Form::Edit(TPlayerSettings &Settings, PlayerSelections &Selections)
{
    FillChoosers(Selections);
    Freq_SpinEdit->setValue(Settings.Freq);
    FreqMin_SpinEdit->setValue(Settings.FreqMin);
    FreqMax_SpinEdit->setValue(Settings.FreqMax);
    (Settings.ManuFreq ? FreqManu_RB : FreqAuto_RB)->setChecked(true);
    IpcServer_RB->setChecked(false);
    IpcClient_RB->setChecked(true);
    PipeName_Edit->setText(Settings.PipeName);
    ShowLog_CB->setChecked(Settings.PlayerLog);
    LogDebug_CB->setChecked(Settings.PlayerLogDebug);
    QRadioButton *modes[] = {None_RB, Fmt_RB, Prof_RB, Dec_RB};
    modes[Settings.MsgProc < 4 ? Settings.MsgProc : 0]->setChecked(true);
    ShowProcessorFrame();
    UpdateFrequencyControls();
    if (exec() != QDialog::Accepted)
        return false;
    // The mode is taken from the dialog only now, so that Cancel leaves it as it was.
    Settings.MsgProc = std::uint8_t(CheckedMode());
    Settings.Freq = Freq_SpinEdit->value();
    Settings.ManuFreq = FreqManu_RB->isChecked();
    Settings.FreqMin = FreqMin_SpinEdit->value();
    Settings.FreqMax = FreqMax_SpinEdit->value();
    Settings.PipeServer = false;
    Settings.PipeName = PipeName_Edit->text();
    Settings.PlayerLog = ShowLog_CB->isChecked();
    Settings.PlayerLogDebug = LogDebug_CB->isChecked();
    Selections = ChosenSelections();
    Selections.StoreInto(Settings);
    return true;
}
