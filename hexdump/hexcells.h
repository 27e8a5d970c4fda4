#pragma once
// What the hex viewer's grid shows in a cell, apart from drawing: the layout of rows, the offset
// texts, the colouring rule of a byte, the marked range and the ASCII pane's characters. All
// offsets are 64-bit, so nothing changes past 4 GiB.
#include "components/hexgridmode.h"

#include <QString>

#include <cstdint>

namespace nibblet {

// The settings of the component library's grids, which this grid shares.
using ::THexGridMode;
using ::gmDec;
using ::gmHex;
using ::TMouseSelect;
using ::msLDblClick;
using ::msRClick;

constexpr int BytesPerRowFor(THexGridMode Mode) { return Mode == gmHex ? 16 : 10; }

// Digits of the offset column: 8 hex digits (more, in groups of four, as the size needs) or
// 10 decimal digits (more as the size needs).
int OffsetDigitsFor(std::int64_t Size, THexGridMode Mode);
// The offset's digits, zero-padded to Digits.
QString OffsetText(std::int64_t Offset, THexGridMode Mode, int Digits);

struct BlockMarking
{
    bool marker = false;
    std::int64_t offset = 0;
    std::int64_t size = 0;
    // Block colouring applies to the byte at Offset.
    bool Applies(std::int64_t Offset) const { return marker && size > 0 && Offset >= offset; }
    // In an even block (coloured) rather than an odd one.
    bool InColouredBlock(std::int64_t Offset) const { return (Offset - offset) % (2 * size) < size; }
};

// The marked range; length 0 is nothing marked. The anchor says whether the next marking
// extends the range.
struct MarkedRange
{
    std::int64_t start = 0;
    std::int64_t length = 0;
    bool anchor = false;

    bool Contains(std::int64_t Offset) const { return length > 0 && Offset >= start && Offset < start + length; }
    // Marking at byte P: the first marks one byte; the next ones move the end (after the start)
    // or the start (at or before it, the end staying).
    void MarkAt(std::int64_t P);
};

// How a byte cell is coloured: the first rule that applies.
enum class CellLook { Marked, BlockOn, BlockOff, Cursor, Plain };
CellLook CellLookFor(std::int64_t Offset, const MarkedRange &Range, const BlockMarking &Blocks, bool FocusedCursor);

// A byte as the ASCII pane shows it: from 32 up its Windows-1252 character, below 32 ".".
QString AsciiCharText(unsigned char Byte);

} // namespace nibblet
