#pragma once
// The settings of the player: the receiver's server id, the log options, how each line is
// processed with the chosen processor, profile or decoder message type, and the fixed or
// time-stamp interval. It edits copies; only a confirmed dialog changes what the player uses.
#include "live/playerprocessing.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TDecoder_Frame;
class TPreProcessor_Frame;
class TProfile_Frame;

class TPlayerSet_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TPlayerSet_Form(QWidget *parent = nullptr);

    // Shows the dialog on Settings and Selections; true, with both stored, when it was confirmed.
    bool Edit(TPlayerSettings &Settings, PlayerSelections &Selections);

    QGroupBox *Ipc_GB, *Options_GB, *Freq_GB;
    QCheckBox *ShowLog_CB, *LogDebug_CB;
    QLineEdit *PipeName_Edit;
    QRadioButton *IpcServer_RB, *IpcClient_RB;
    QRadioButton *None_RB, *Fmt_RB, *Prof_RB, *Dec_RB;
    // The selectors of the format processor, profile, decoder message and time-stamp processor.
    TPreProcessor_Frame *PreProcessor_Frame1;
    TProfile_Frame *Profile_Frame1;
    TDecoder_Frame *Decoder_Frame1;
    TPreProcessor_Frame *TimeProcessor_Frame;
    QRadioButton *FreqManu_RB, *FreqAuto_RB;
    QSpinBox *Freq_SpinEdit, *FreqMin_SpinEdit, *FreqMax_SpinEdit;
    QPushButton *OK_BitBtn, *Cancel_BitBtn;
    QToolButton *Help_TB;

    // Asks for the help page of Keyword; set by the player, which knows the program's help.
    std::function<void(const QString &)> ShowHelp;

    int CheckedMode() const;
    void ShowProcessorFrame();
    void UpdateFrequencyControls();

private:
    void FillChoosers(const PlayerSelections &Selections);
    PlayerSelections ChosenSelections() const;
};

extern QPointer<TPlayerSet_Form> PlayerSet_Form;
