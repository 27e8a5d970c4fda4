#pragma once
// The editor of one prefix or suffix rule of a decoder profile: active, by a character count or
// by up to three rows of three text patterns. It maps the rule to its controls and back and never
// interprets it.
#include "engine/configlists.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class TAddLineFmt_Frame : public QWidget
{
    Q_OBJECT
public:
    explicit TAddLineFmt_Frame(QWidget *parent = nullptr);

    QGroupBox *Group;
    QCheckBox *Active_CB;
    QRadioButton *PrfxChar_RB, *PrfxTxt_RB;
    QSpinBox *Prfx_SE;
    // Pattern [i][j] is "Prfx_" i j "_Edit": row i, column j.
    QLineEdit *Prfx_Edit[3][3];

    void ClearRule(const QString &Caption);
    void SetRule(const TAddLineProc &Rule);
    TAddLineProc GetRule() const;
    void UpdatePatternState();
};
