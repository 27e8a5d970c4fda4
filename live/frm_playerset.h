#pragma once
// The settings of the player: the receiver's server id, the log options, how each line is
// processed with the chosen processor, profile or decoder message type, and the fixed or
// time-stamp interval. It edits copies; only a confirmed dialog changes what the player uses.
#include "live/playerprocessing.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QPushButton;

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
    // Plain choosers of the entries by id, in place of the selector frames.
    QComboBox *PreProcessor_Frame1, *Profile_Frame1, *Decoder_Frame1, *TimeProcessor_Frame;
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
