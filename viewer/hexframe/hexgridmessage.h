#pragma once
// WM_HEXGRID_NOTIFY as the file viewer uses it between its hex grid frame and the frame's host.
// A message travels as a HexGridNotifyEvent, sent (delivered at once, the receiver's answer comes
// inside the call) or posted; every offset, length and bit position in it is a whole 64-bit
// number.
#include "components/hexgridnotify.h"
#include "viewer/hexframe/hexframemarks.h"

#include <QEvent>
#include <QObject>

#include <cstdint>
#include <functional>

namespace pagelyn {

namespace hexgridcode {
// Tool window -> XML view: the window closed (argument: 0 input data, 1 additional info, 2 value).
constexpr std::uint16_t ToolClosed = 160;
// Frame -> host: the user selected the byte at value. Host -> frame: go to the byte at value,
// moving the cursor when argument is not 0.
constexpr std::uint16_t Offset = hexgridnotify::CodeOffset;
// Host -> frame: mark value bytes from the mark start (argument: colour flags; middle, prefix).
constexpr std::uint16_t Mark = hexgridnotify::CodeRange;
// Frame -> host: the row width changed (value: bytes a row, 10 or 16).
constexpr std::uint16_t RowWidth = hexgridnotify::CodeRowWidth;
// Frame -> host: a query, before going to an offset by command and after every 161.
// Host -> frame: structured marking on (value 1) or off.
constexpr std::uint16_t StructuredMark = hexgridnotify::CodeMarking;
// Frame -> host: the bit view took the mark's position and asks for the bit range.
// Host -> frame: select value bits from bit argument in the bit view.
constexpr std::uint16_t BitRange = 165;
// Bit view -> host: select by bit position (argument) at byte offset (value).
constexpr std::uint16_t BitPosition = 166;
} // namespace hexgridcode

struct HexGridNotice
{
    std::uint16_t code = 0;
    std::int64_t argument = 0;
    std::int64_t value = 0;
    std::int64_t middle = 0; // code 162: middle length
    std::int64_t prefix = 0; // code 162: prefix length
    friend bool operator==(const HexGridNotice &, const HexGridNotice &) = default;
};

// Code 162 as the frame's mark command.
MarkCommand MarkCommandOf(const HexGridNotice &Notice);
HexGridNotice MarkNotice(const MarkCommand &Command);

class HexGridNotifyEvent : public QEvent
{
public:
    explicit HexGridNotifyEvent(const HexGridNotice &Notice);
    static QEvent::Type eventType();
    const HexGridNotice &Notice() const { return m_notice; }

private:
    HexGridNotice m_notice;
};

// The notice an event carries, or nothing for any other event.
const HexGridNotice *HexGridNoticeOf(const QEvent *Event);
// Delivers at once; false without a target.
bool SendHexGridNotify(QObject *Target, const HexGridNotice &Notice);
// Queues for Target; false without a target.
bool PostHexGridNotify(QObject *Target, const HexGridNotice &Notice);

// A receiver for hosts that take the messages in a callback instead of their own event(): made
// a child of the host window, it lives exactly as long as the host can answer.
class HexGridNotifySink : public QObject
{
public:
    using QObject::QObject;
    std::function<void(const HexGridNotice &)> OnNotify;

protected:
    bool event(QEvent *Event) override;
};

} // namespace pagelyn
