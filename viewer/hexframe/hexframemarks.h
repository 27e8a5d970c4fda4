#pragma once
// The marks of the file viewer's hex grid frame, without a widget: the host's marked range,
// split into a prefix, a middle and a rest when structured marking is on, the colour each byte
// takes, and the byte the bit view follows. Builds on the component library frame's rules
// (right-click range, copy text, cell and status texts), which this frame shares.
#include "components/hexgridframestate.h"

#include <cstdint>
#include <optional>

namespace pagelyn {

// A mark command: Length bytes from the mark start, the first Prefix of them, then Middle of
// them set apart while structured marking is on; Flags holds the colour bits 15, 14 and 13.
struct MarkCommand
{
    std::int64_t Length = 0;
    std::int64_t Middle = 0;
    std::int64_t Prefix = 0;
    std::int64_t Flags = 0;
    friend bool operator==(const MarkCommand &, const MarkCommand &) = default;
};

constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clMoneyGreen = 0xC0DCC0;

class HexFrameMarks : public THexGridFrameState
{
public:
    HexFrameMarks();

    bool StructuredMark() const { return Marking; }
    std::int64_t Prefix() const { return m_prefix; }
    std::int64_t Middle() const { return m_middle; }
    std::int64_t Rest() const { return m_rest; }
    const MarkCommand &LastCommand() const { return m_last; }

    // An end below the start is no mark.
    bool HasMark() const { return RangeEnd >= RangeBase && RangeEnd >= 0; }
    bool InMark(std::int64_t Offset) const { return HasMark() && InValueRange(Offset); }
    void SetMarkRange(const MarkCommand &Command);
    // Value 1 turns structured marking on and, when it was off, applies the last command again;
    // any other value turns it off. True when the command was applied again.
    bool SetStructuredMark(std::int64_t Value);
    // Structured marking goes off without touching the mark, as a new set-up does.
    void ResetStructuredMark() { Marking = false; }
    // The background of the byte at Offset while marks are shown: by its part of the mark, and the
    // mark colour for the cursor's byte (Cursor) outside it.
    std::optional<TColor> MarkColour(std::int64_t Offset, bool Cursor) const;
    // The byte the bit view starts at: the mark start, after prefix and middle when structured.
    std::int64_t BitViewByte() const;

private:
    void TakeParts();

    MarkCommand m_last;
    std::int64_t m_prefix = 0;
    std::int64_t m_middle = 0;
    std::int64_t m_rest = 0;
};

} // namespace pagelyn
