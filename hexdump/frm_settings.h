#pragma once
// The settings dialog: how marking is done, how data is sent and received, and the clipboard's
// paste mode; OK stores them, Cancel keeps the old ones.
#include "hexdump/nibbletsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace nibblet {

class TSettings_Form : public QDialog
{
    Q_OBJECT
public:
    TSettings_Form(TNibbletSettings &Settings, QWidget *parent = nullptr);

    QRadioButton *DblClick_RB;
    QRadioButton *RightClick_RB;
    QRadioButton *Append_RB;
    QRadioButton *Replace_RB;
    QCheckBox *Activate_CB;
    QRadioButton *CTRLA_RB;
    QRadioButton *Home_RB;
    QComboBox *ClpbrdPasteMode_ComboBox;
    QPushButton *OK_BitBtn;
    QPushButton *Cancel_BitBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Store();
    TNibbletSettings &m_settings;
};

} // namespace nibblet
