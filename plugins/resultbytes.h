#pragma once
// The link between the result tree and the byte view, as rules without widgets: which bytes a
// selected row marks, which row a byte picked in the byte view selects (or which gap or tail it
// marks), and the value box's text conversions.
#include "plugins/resultxml.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace results {

// The two byte-view commands a marking sends: go to Offset (moving the cursor with Move), then
// colour Length bytes from there with Flags. Lengths travel whole, never cut to 16 bits.
struct ByteViewCommand
{
    std::uint32_t offset = 0;
    bool move = false;
    std::uint16_t flags = 0;
    std::uint32_t length = 0;
    friend bool operator==(const ByteViewCommand &, const ByteViewCommand &) = default;
};

constexpr std::uint16_t ParentRowFlag = 0x8000; // the row has child rows
constexpr std::uint16_t TailFlag = 0x4000;      // a byte after the result's last field
constexpr std::uint16_t GapFlag = 0x2000;       // bytes between two fields

// The marking of a selected row; none when its "pos" has a bit character that is no digit.
std::optional<ByteViewCommand> MarkRowBytes(const ResultTree &Tree, std::uint32_t Row);

struct OffsetSelection
{
    std::uint32_t row = None; // the row to select and show; None: leave no row selected
    std::uint32_t shownRow = None; // the row whose value and description are shown
    ByteViewCommand command;
};
// The row of result ResultNo that holds byte Offset, or the gap or tail to mark; none when the
// result has no row to go by. Populate is called for a first row that is not built yet.
std::optional<OffsetSelection> SelectRowAtOffset(ResultTree &Tree, std::int32_t ResultNo, std::uint32_t Offset);

// The bytes of the hex digit pairs (an odd last digit ignored) read as UTF-8; none when a pair
// is no hex number.
std::optional<QString> HexToText(QByteArrayView Hex);
// The same bytes as characters: below 32 the character 127, 128 to 255 as Latin-1.
std::optional<QString> HexToAscii(QByteArrayView Hex);
// The value box's text of a value shown as hex (Mode 0), text (1) or ASCII (2). A value longer
// than Limit bytes, or Limit bytes of text, is cut, with the note on a line of its own; none
// when the part shown is not made of hex digit pairs.
std::optional<QString> ValueBoxText(QByteArrayView Value, std::int32_t Mode, qsizetype Limit = BoxTextLimit);

// A description's "\n" pairs as line breaks; cut past Limit bytes, with the note on a line of
// its own.
QString DescriptionText(QByteArrayView Dr, qsizetype Limit = BoxTextLimit);

} // namespace results
