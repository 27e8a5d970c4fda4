#pragma once
// Draws the rows of the main grid from the line store: each drawn line is tested against the
// fifteen filter slots, its match bits are kept up to date, and it is coloured by the
// lowest-numbered enabled slot that matches, the current row, the area marks and its length.
#include "sharedforms/datadefs.h"
#include "engine/mainsettings.h"
#include "filters/compiledslot.h"
#include "platform/linetextpainter.h"

#include <QByteArray>

#include <memory>
#include <optional>

class QPainter;
class TTextList;

namespace platform {
struct GridCell;
}

// Lines longer than this are cut for drawing and drawn in the long-line colour.
constexpr qsizetype MainGridDrawnBytes = 1024;

// What decides the colours of one row.
struct TMainRowState
{
    int ColouringSlot = 0; // the lowest enabled matching slot while highlighting; 0: none
    bool Current = false;
    bool AreaMark = false;
    bool LongLine = false;
};

struct TMainRowColors
{
    platform::ColorRef Font = 0;
    platform::ColorRef Brush = 0;
    friend bool operator==(const TMainRowColors &, const TMainRowColors &) = default;
};

// Background: base, slot, current row, area mark; text: the same, then the long-line colour.
TMainRowColors MainRowColors(const TMainSettings &Settings, const TFilterSlots &Slots, const TMainRowState &State);

class TMainGridPainter
{
public:
    // Called once before the rows of one paint: compiles the slots again only when they changed
    // since the last paint.
    void BeginPaint(const TFilterSlots &Slots);
    // Draws one row of Store into the cell and updates the row's match bits in Records. False
    // when the row is not the painter's to draw (the grid then leaves it blank).
    bool DrawRow(QPainter &Painter, const platform::GridCell &Cell, const TTextList *Store, TStringObjectArray &Records,
                 const TMainSettings &Settings, const TFilterSlots &Slots, qreal VisibleRight);
    // The drawing font; the painter's glyph table is rebuilt only when it changes.
    void SetFont(const QFont &Font);

private:
    std::optional<filters::CompiledSlotTable> m_table;
    TFilterSlots m_compiledFrom;
    std::unique_ptr<platform::LineTextPainter> m_text;
};
