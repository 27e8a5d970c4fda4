#include "hexframemarks.h"

namespace pagelyn {

HexFrameMarks::HexFrameMarks()
{
    RangeEnd = -1;
}

void HexFrameMarks::SetMarkRange(const MarkCommand &Command)
{
    m_last = Command;
    MarkRange(Command.Flags, Command.Middle, Command.Length);
    if (Marking) {
        m_prefix = Command.Prefix;
        m_middle = Command.Middle;
        m_rest = Command.Length - Command.Prefix - Command.Middle;
    }
}

bool HexFrameMarks::SetStructuredMark(std::int64_t Value)
{
    if (Value != 1) {
        Marking = false;
        return false;
    }
    const bool wasOff = !Marking;
    Marking = true;
    if (wasOff)
        SetMarkRange(m_last);
    return wasOff;
}

std::optional<TColor> HexFrameMarks::MarkColour(std::int64_t Offset, bool Cursor) const
{
    if (!InMark(Offset))
        return Cursor && HasMark() ? std::optional<TColor>(RangeColor()) : std::nullopt;
    if (Marking && Offset < RangeBase + m_prefix)
        return clSkyBlue;
    if (Marking && Offset < RangeBase + m_prefix + m_middle)
        return clMoneyGreen;
    return RangeColor();
}

std::int64_t HexFrameMarks::BitViewByte() const
{
    return RangeBase + (Marking ? m_prefix + m_middle : 0);
}

} // namespace pagelyn
