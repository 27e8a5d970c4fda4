#include "inputhexframe.h"

#include "viewer/hexframe/hexgridmessage.h"

namespace xmlview {

InputHexFrame::InputHexFrame(QWidget *parent) : THexGrid_Frame(parent), m_sink(new pagelyn::HexGridNotifySink(this))
{
    setObjectName(QStringLiteral("HexGrid_Frame"));
    m_sink->OnNotify = [this](const pagelyn::HexGridNotice &notice) {
        if (m_target)
            m_target->XmlViewNotify(notice.code, notice.argument, notice.value);
    };
}

void InputHexFrame::Setup(const InputGridSetup &setup)
{
    HexText = setup.hexText.toLatin1();
    NotifyWnd = m_sink;
    NotifyOn = setup.notifyOn;
    ShowMarks = setup.showMarks;
    BytesPerRow = setup.bytesPerRow;
    AsciiColumn = setup.asciiColumn;
    RangeMarking = setup.rangeMarking;
    THexGrid_Frame::Setup();
}

void InputHexFrame::GoToOffset(bool select, std::int64_t offset)
{
    THexGrid_Frame::GoToOffset(select, offset);
}

void InputHexFrame::SetMarkRange(std::int64_t length, std::int64_t middle, std::uint16_t flags, std::int64_t prefix)
{
    THexGrid_Frame::SetMarkRange({length, middle, prefix, flags});
}

void InputHexFrame::SetStructuredMark(bool on)
{
    THexGrid_Frame::SetStructuredMark(on ? 1 : 0);
}

void InputHexFrame::SelectBits(std::int64_t firstBit, std::int64_t count)
{
    THexGrid_Frame::SelectBits(firstBit, count);
}

void InputHexFrame::StopNotify()
{
    SendNotifyTimer()->stop();
}

} // namespace xmlview
