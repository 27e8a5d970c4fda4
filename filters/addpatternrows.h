#pragma once
// The five rows of additional patterns with their join among themselves, as the additional
// patterns dialog and the fast filter window both show them: row i stands for entry i of a
// slot's aAddFilter.
#include "sharedforms/datadefs.h"

#include <QObject>

#include <array>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

// Empties the five patterns' texts and clears their case and NOT flags; their active flags and
// the slot's join and switch stay.
void ClearAdditionalPatterns(TFilterConfig &Config);
// Whether a text still holds something once its blanks are removed.
bool HoldsPatternText(const QString &Text);

class TAddPatternRows : public QObject
{
    Q_OBJECT
public:
    // Builds the join buttons and the rows (with the column headings "NOT" and "A/a") into
    // Grid from row FirstRow on; the controls belong to Parent.
    TAddPatternRows(QWidget *Parent, QGridLayout *Grid, int FirstRow);

    QRadioButton *AndAdd_RB, *OrAdd_RB;
    std::array<QCheckBox *, AddFilterCount> Act_CB {};
    std::array<QLineEdit *, AddFilterCount> Add_Edit {};
    std::array<QCheckBox *, AddFilterCount> Not_CB {};
    std::array<QCheckBox *, AddFilterCount> AddCase_CB {};

    // The rows and the inner join from Config.
    void Show(const TFilterConfig &Config);
    // The rows into Config's entries (texts as typed) and the inner join into bAddAnd; true
    // when any text holds more than blanks.
    bool Write(TFilterConfig &Config) const;
    // Texts emptied, case and NOT unticked, every row active; the join buttons keep their state.
    void Clear();
    // On: the inner join and the rows enabled, white editable edits; off: disabled, grey
    // read-only edits.
    void EnablePatternControls(bool Active);
};
