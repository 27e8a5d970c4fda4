#pragma once
// The notifications the XML view exchanges with its tool windows and the input window's byte
// grid. Sent ones are direct calls; the codes keep the numbers of the view's window message, so
// logs and tests speak of 160 to 166.
#include <cstdint>

namespace xmlview {

inline constexpr std::uint32_t WM_HEXGRID_NOTIFY = 0xA400;
inline constexpr std::uint32_t WM_XMLVIEW_RELOAD = 0xA401;

enum GridNotifyCode : int {
    NotifyToolClosed = 160, // argument: 0 input data, 1 additional info, 2 value
    NotifyByteChosen = 161, // value: byte offset; to the grid: go to it (argument: select)
    NotifyMarkRange = 162,
    NotifyRowWidth = 163,   // value: bytes a row
    NotifyQuery = 164,      // from the grid: a query; to the grid: value 1 structured marking on
    NotifyBitRange = 165,   // to the grid: argument first bit, value number of bits
    NotifyBitStep = 166,    // argument: bit position, value: byte offset
};

// Who receives the notifications; the XML view's tool-window side is the one receiver.
class GridNotifyTarget
{
public:
    virtual void XmlViewNotify(int code, std::int64_t argument, std::int64_t value) = 0;

protected:
    ~GridNotifyTarget() = default;
};

} // namespace xmlview
