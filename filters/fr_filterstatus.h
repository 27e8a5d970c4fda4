#pragma once
// The fifteen filter lamps of a status bar: one small panel per slot, lit in the slot's colours
// while the current line matches that slot.
#include "sharedforms/datadefs.h"

#include <QFrame>
#include <QLocale>

#include <optional>

class QLabel;

// An empty frame that holds the lamps; the lamps are its children named "FltStatPanel_<n>".
class TFilterStatus_Frame : public QFrame
{
    Q_OBJECT
public:
    explicit TFilterStatus_Frame(QWidget *parent = nullptr);

    // Lamp n (1..15); nothing before the lamps are created.
    QLabel *Lamp(int n) const;
    bool LampLit(int n) const;
};

// Makes the lamps (Create) or sets the made ones back to unlit, and sizes the frame to 225 x 14.
void CreateFilterStatusPanels(TFilterStatus_Frame *Frame, bool Create);
// Lit: slot n's colours of FilterSlots with a lowered bevel; unlit: grey without bevel.
void SetFilterStatusLamp(TFilterStatus_Frame *Frame, int Slot, bool Lit);
// With Reset all lamps go dark; otherwise lamp n is lit while the record matches slot n and the
// slot is enabled.
void UpdateFilterStatusPanels(TFilterStatus_Frame *Frame, const TStringObject &Record, bool Reset);
// The same for the filter result window's lamps.
void UpdateResultStatusPanels(TFilterStatus_Frame *Frame, const TStringObject &Record, bool Reset);

// ---- The other fields of the log windows' status bars ----
// Value grouped by three with Separator, whatever character the locale gives.
QString GroupedNumber(std::int64_t Value, QChar Separator);
// "row + 1 / count", both grouped by three with the locale's group separator.
QString LineStatusText(std::int64_t Row, std::int64_t Count, const QLocale &Locale);
// The field's own background, or the button face colour for none.
void SetStatusFieldColor(QLabel *Field, std::optional<platform::ColorRef> Color);
// The mark field of an F10 area from First to Last (-1: unset): "0" without a mark, empty while
// one end is marked, the row count grouped with "." once both are.
void ShowMarkField(QLabel *Field, std::int64_t First, std::int64_t Last);
