#pragma once
// Where the fields of a decoder result lie in the decoded message's bytes, read from their "pos",
// "datlen", "lenpos" and "datpos": the range a clicked row marks in the input grid, the row that
// holds a byte chosen in the grid, and the neighbouring field of a bit. Every offset and length is
// a whole 64-bit number; nothing is squeezed into a message's 16 or 12 bits.
#include "resulttree.h"

#include <cstdint>
#include <optional>

namespace xmlview {

// The colour flags the grid takes with a range.
enum MarkFlag : std::uint16_t {
    MarkHasChildren = 0x8000, // the row has rows below it
    MarkBeyondLast = 0x4000,  // the chosen byte lies beyond the message's last field
    MarkInGap = 0x2000,       // the chosen byte lies in a gap after a field
};

struct FieldPosition
{
    bool hasPos = false;     // a non-empty "pos" whose byte part is a number
    bool badBit = false;     // that "pos" has a bit character that is not a digit
    std::int64_t byte = 0;
    int bit = 0;
    bool hasLenPos = false;  // a length-prefixed field: "datlen" counts bytes
    std::int64_t lenPos = 0;
    std::int64_t datPos = 0;
    std::int64_t datLen = 0;

    std::int64_t prefixLength() const;
    std::int64_t middleLength() const;
    // The bytes from the field's start to the end of its data; at least 1.
    std::int64_t byteLength() const;
    // The bits the field covers in the bit view.
    std::int64_t bitCount() const { return hasLenPos ? datLen * 8 : datLen; }
};

FieldPosition fieldPositionOf(const ResultTree &tree, const TreeRow &row);
// The number before a "pos"'s first "."; -1 without one.
std::int64_t rowBytePos(const ResultTree &tree, const TreeRow &row);

// A range for the input grid: from Start, Length bytes; with a prefix, a structured mark whose
// prefix, middle and rest are coloured apart.
struct InputRange
{
    std::int64_t start = 0;
    std::int64_t length = 1;
    std::int64_t middle = 0;
    std::int64_t prefix = 0;
    std::uint16_t flags = 0;
    friend bool operator==(const InputRange &, const InputRange &) = default;
};

// The range a row marks; nothing when its "pos" has a bit that is not a digit.
std::optional<InputRange> nodeByteRange(const ResultTree &tree, const TreeRow &row);

// What choosing a byte in the grid selects: the row (null when the byte lies after every field
// it could belong to) and the range to mark.
struct OffsetSelection
{
    TreeRow row;
    InputRange range;
};

// The walk from the "0.0" field of message MessageNo (1-based) to the field that holds Offset.
// Nothing when the message has no such field or no field after it has a byte. Stays inside the
// message: a message without a "0.0" field never lends another message's fields.
std::optional<OffsetSelection> nodeAtOffset(const ResultTree &tree, int messageNo, std::int64_t offset);

// The field the bit view steps to from Row when the user picks bit Bit of byte Byte: the next or
// previous row, or null when the bit lies inside Row's field or Row has no "pos".
TreeRow fieldAtBit(const ResultTree &tree, const TreeRow &row, int bit, std::int64_t byte);

} // namespace xmlview
