#include "filters/addpatternrows.h"

#include "routines/textroutines.h"
#include "filters/editselect.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

void ClearAdditionalPatterns(TFilterConfig &Config)
{
    for (TAddFilter &entry : Config.aAddFilter) {
        entry.sFilter.clear();
        entry.bCase = false;
        entry.bNot = false;
    }
}

bool HoldsPatternText(const QString &Text)
{
    return !RemoveSpaces(Text.toUtf8()).isEmpty();
}

TAddPatternRows::TAddPatternRows(QWidget *Parent, QGridLayout *Grid, int FirstRow) : QObject(Parent)
{
    AndAdd_RB = new QRadioButton(QStringLiteral("AND"), Parent);
    AndAdd_RB->setObjectName(QStringLiteral("AndAdd_RB"));
    OrAdd_RB = new QRadioButton(QStringLiteral("OR"), Parent);
    OrAdd_RB->setObjectName(QStringLiteral("OrAdd_RB"));
    // Exclusive among themselves, apart from the other join of the window.
    auto *join = new QButtonGroup(this);
    join->addButton(AndAdd_RB);
    join->addButton(OrAdd_RB);
    AndAdd_RB->setChecked(true);
    auto *joinRow = new QHBoxLayout;
    joinRow->addWidget(AndAdd_RB);
    joinRow->addWidget(OrAdd_RB);
    joinRow->addStretch(1);
    Grid->addLayout(joinRow, FirstRow, 1);
    const auto heading = [Parent](const QString &text) {
        auto *label = new QLabel(text, Parent);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    Grid->addWidget(heading(QStringLiteral("NOT")), FirstRow, 2);
    Grid->addWidget(heading(QStringLiteral("A/a")), FirstRow, 3);
    for (int i = 0; i < AddFilterCount; ++i) {
        const QString number = QString::number(i + 1);
        const auto check = [Parent, &number](const char *name) {
            auto *box = new QCheckBox(Parent);
            box->setObjectName(QString::fromLatin1(name) + number);
            return box;
        };
        Act_CB[i] = check("Act_CB");
        Add_Edit[i] = new QLineEdit(Parent);
        Add_Edit[i]->setObjectName(QStringLiteral("Add_Edit") + number);
        SelectAllOnEnter(Add_Edit[i]);
        Not_CB[i] = check("Not_CB");
        AddCase_CB[i] = check("AddCase_CB");
        const int row = FirstRow + 1 + i;
        Grid->addWidget(Act_CB[i], row, 0);
        Grid->addWidget(Add_Edit[i], row, 1);
        Grid->addWidget(Not_CB[i], row, 2, Qt::AlignCenter);
        Grid->addWidget(AddCase_CB[i], row, 3, Qt::AlignCenter);
    }
    Grid->setColumnStretch(1, 1);
}

void TAddPatternRows::Show(const TFilterConfig &Config)
{
    AndAdd_RB->setChecked(Config.bAddAnd);
    OrAdd_RB->setChecked(!Config.bAddAnd);
    for (int i = 0; i < AddFilterCount; ++i) {
        const TAddFilter &entry = Config.aAddFilter[i + 1];
        Add_Edit[i]->setText(entry.sFilter);
        AddCase_CB[i]->setChecked(entry.bCase);
        Not_CB[i]->setChecked(entry.bNot);
        Act_CB[i]->setChecked(entry.bAct);
    }
}

bool TAddPatternRows::Write(TFilterConfig &Config) const
{
    bool anyText = false;
    for (int i = 0; i < AddFilterCount; ++i) {
        TAddFilter &entry = Config.aAddFilter[i + 1];
        entry.sFilter = Add_Edit[i]->text();
        entry.bCase = AddCase_CB[i]->isChecked();
        entry.bNot = Not_CB[i]->isChecked();
        entry.bAct = Act_CB[i]->isChecked();
        anyText = anyText || HoldsPatternText(entry.sFilter);
    }
    Config.bAddAnd = AndAdd_RB->isChecked();
    return anyText;
}

void TAddPatternRows::Clear()
{
    for (int i = 0; i < AddFilterCount; ++i) {
        Add_Edit[i]->clear();
        AddCase_CB[i]->setChecked(false);
        Not_CB[i]->setChecked(false);
        Act_CB[i]->setChecked(true);
    }
}

void TAddPatternRows::EnablePatternControls(bool Active)
{
    AndAdd_RB->setEnabled(Active);
    OrAdd_RB->setEnabled(Active);
    for (int i = 0; i < AddFilterCount; ++i) {
        Act_CB[i]->setEnabled(Active);
        Not_CB[i]->setEnabled(Active);
        AddCase_CB[i]->setEnabled(Active);
        Add_Edit[i]->setReadOnly(!Active);
        QPalette palette = Add_Edit[i]->palette();
        palette.setColor(QPalette::Base, platform::toQColor(Active ? 0xFFFFFF : 0xC0C0C0));
        Add_Edit[i]->setPalette(palette);
    }
}
