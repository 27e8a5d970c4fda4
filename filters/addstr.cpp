#include "filters/addstr.h"

#include "sharedforms/instancecaption.h"
#include "filters/addpatternrows.h"
#include "filters/filterhost.h"
#include "filters/filterslots.h"
#include "filters/filterwidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

QPointer<TAddition_Form> Addition_Form;

using filterwidgets::boldNavyRadio;

TAddition_Form::TAddition_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Addition_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Additional Filter Settings")));
    setFixedSize(448, 230);
    InitFilterConfig(Config);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(3);
    auto *topRow = new QHBoxLayout;
    topRow->addWidget(new QLabel(QStringLiteral("Filter-String"), this));
    And_RB = boldNavyRadio("And_RB", QStringLiteral("AND"), this);
    Or_RB = boldNavyRadio("Or_RB", QStringLiteral("OR"), this);
    auto *mainJoin = new QButtonGroup(this);
    mainJoin->addButton(And_RB);
    mainJoin->addButton(Or_RB);
    And_RB->setChecked(true);
    topRow->addWidget(And_RB);
    topRow->addWidget(Or_RB);
    topRow->addStretch(1);
    Enable_CB = new QCheckBox(QStringLiteral("Activate"), this);
    Enable_CB->setObjectName(QStringLiteral("Enable_CB"));
    topRow->addWidget(Enable_CB);
    grid->addLayout(topRow, 0, 0, 1, 4);
    Rows = new TAddPatternRows(this, grid, 1);

    auto *bottom = new QHBoxLayout;
    BitBtn1 = new QToolButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("?"));
    BitBtn1->setFixedSize(25, 25);
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(75, 25);
        b->setAutoDefault(false);
        return b;
    };
    Reset_Button = button("Reset_Button", QStringLiteral("Reset"));
    OK_Button = button("OK_Button", QStringLiteral("OK"));
    OK_Button->setDefault(true);
    Cancel_Button = button("Cancel_Button", QStringLiteral("Cancel"));
    bottom->addWidget(BitBtn1);
    bottom->addWidget(Reset_Button);
    bottom->addStretch(1);
    bottom->addWidget(OK_Button);
    bottom->addWidget(Cancel_Button);
    grid->addLayout(bottom, 7, 0, 1, 4);

    connect(Enable_CB, &QCheckBox::toggled, this, &TAddition_Form::EnablePatternControls);
    connect(OK_Button, &QPushButton::clicked, this, &TAddition_Form::OK_ButtonClick);
    connect(Reset_Button, &QPushButton::clicked, this, &TAddition_Form::Reset_ButtonClick);
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QToolButton::clicked, this, [this] {
        if (m_host)
            m_host->ShowHelp(QStringLiteral("Help/index.html#2.3.3.2 Filter Configuration Panels"));
    });
}

void TAddition_Form::showEvent(QShowEvent *event)
{
    ShowConfig();
    QDialog::showEvent(event);
}

void TAddition_Form::ShowConfig()
{
    Enable_CB->setChecked(Config.bAddFilter);
    And_RB->setChecked(Config.bAddFilterAnd);
    Or_RB->setChecked(!Config.bAddFilterAnd);
    Rows->Show(Config);
    EnablePatternControls(Enable_CB->isChecked());
}

void TAddition_Form::EnablePatternControls(bool Active)
{
    Rows->EnablePatternControls(Active);
}

void TAddition_Form::ClearPatterns()
{
    ClearAdditionalPatterns(Config);
}

void TAddition_Form::OK_ButtonClick()
{
    // Patterns of blanks alone count as none: the additional patterns are switched off, though
    // their texts are kept as typed.
    if (!Rows->Write(Config))
        Enable_CB->setChecked(false);
    Config.bAddFilter = Enable_CB->isChecked();
    Config.bAddFilterAnd = And_RB->isChecked();
    accept();
}

void TAddition_Form::Reset_ButtonClick()
{
    ClearPatterns();
    ShowConfig();
}
