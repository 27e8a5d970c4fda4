#include "plugins/fr_addlinefmt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

TAddLineFmt_Frame::TAddLineFmt_Frame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AddLineFmt_Frame"));
    Group = new QGroupBox(this);
    Active_CB = new QCheckBox(QStringLiteral("Active"));
    Active_CB->setObjectName(QStringLiteral("Active_CB"));
    PrfxChar_RB = new QRadioButton(QStringLiteral("Char"));
    PrfxChar_RB->setObjectName(QStringLiteral("PrfxChar_RB"));
    PrfxTxt_RB = new QRadioButton(QStringLiteral("Text Pattern"));
    PrfxTxt_RB->setObjectName(QStringLiteral("PrfxTxt_RB"));
    Prfx_SE = new QSpinBox;
    Prfx_SE->setObjectName(QStringLiteral("Prfx_SE"));
    // No bounds: a count is stored as typed, negatives too.
    Prfx_SE->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    auto *grid = new QGridLayout(Group);
    grid->addWidget(Active_CB, 0, 0);
    grid->addWidget(PrfxChar_RB, 1, 0);
    grid->addWidget(Prfx_SE, 1, 2);
    grid->addWidget(PrfxTxt_RB, 2, 0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            auto *edit = new QLineEdit;
            edit->setObjectName(QStringLiteral("Prfx_%1%2_Edit").arg(i).arg(j));
            Prfx_Edit[i][j] = edit;
            grid->addWidget(edit, 3 + i, 2 * j);
            if (j < 2)
                grid->addWidget(new QLabel(QStringLiteral("AND")), 3 + i, 2 * j + 1);
        }
        if (i < 2)
            grid->addWidget(new QLabel(QStringLiteral("OR")), 3 + i, 6);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Group);
    connect(PrfxChar_RB, &QRadioButton::clicked, this, &TAddLineFmt_Frame::UpdatePatternState);
    connect(PrfxTxt_RB, &QRadioButton::clicked, this, &TAddLineFmt_Frame::UpdatePatternState);
    ClearRule(QString());
}

void TAddLineFmt_Frame::ClearRule(const QString &Caption)
{
    Group->setTitle(Caption);
    SetRule(TAddLineProc());
}

void TAddLineFmt_Frame::SetRule(const TAddLineProc &Rule)
{
    Active_CB->setChecked(Rule.bActive);
    PrfxChar_RB->setChecked(Rule.bChars);
    PrfxTxt_RB->setChecked(!Rule.bChars);
    Prfx_SE->setValue(Rule.iChars);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            Prfx_Edit[i][j]->setText(Rule.msgStr[i][j]);
    UpdatePatternState();
}

TAddLineProc TAddLineFmt_Frame::GetRule() const
{
    TAddLineProc rule;
    rule.bActive = Active_CB->isChecked();
    rule.bChars = PrfxChar_RB->isChecked();
    rule.iChars = Prfx_SE->value();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            rule.msgStr[i][j] = Prfx_Edit[i][j]->text();
    return rule;
}

void TAddLineFmt_Frame::UpdatePatternState()
{
    const bool chars = PrfxChar_RB->isChecked();
    Prfx_SE->setEnabled(chars);
    for (auto &row : Prfx_Edit)
        for (QLineEdit *edit : row)
            edit->setEnabled(!chars);
}
