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
    if (Marking)
        TakeParts();
}

bool HexFrameMarks::SetStructuredMark(std::int64_t Value)
{
    // The base applies the last range again when marking goes on.
    if (!SetMarking(Value))
        return false;
    TakeParts();
    return true;
}

void HexFrameMarks::TakeParts()
{
    m_prefix = m_last.Prefix;
    m_middle = m_last.Middle;
    m_rest = m_last.Length - m_last.Prefix - m_last.Middle;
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
