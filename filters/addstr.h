#pragma once
// The dialog of a slot's additional patterns: edits the five patterns and the two joins of a
// working copy of one slot, which the caller fills before showing and reads afterwards.
#include "sharedforms/datadefs.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QToolButton;
class TAddPatternRows;
class TFilterHost;

class TAddition_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TAddition_Form(QWidget *parent = nullptr);

    void SetHost(TFilterHost *Host) { m_host = Host; }

    TFilterConfig Config;

    QRadioButton *And_RB, *Or_RB;
    QCheckBox *Enable_CB;
    TAddPatternRows *Rows;
    QToolButton *BitBtn1;
    QPushButton *Reset_Button, *OK_Button, *Cancel_Button;

    void ShowConfig();
    void EnablePatternControls(bool Active);
    void ClearPatterns();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void OK_ButtonClick();
    void Reset_ButtonClick();

    TFilterHost *m_host = nullptr;
};

extern QPointer<TAddition_Form> Addition_Form;
