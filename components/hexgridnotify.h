#pragma once
// WM_HEXGRID_NOTIFY, the message between a byte-grid frame and its host window: wParam holds the
// code in bits 0 to 15 and the argument in bits 16 to 31, lParam the value. Inside one program
// the value travels whole in 64 bits: code 162 carries its full range length in lParam and the
// value it only remembers in wParam bits 32 to 47, so long ranges are never cut to 16 bits.
#include <QObject>

#include <cstdint>

constexpr std::uint32_t WM_HEXGRID_NOTIFY = 0xA400;

namespace hexgridnotify {

// Host to frame: go to the offset (argument's low byte: move the cursor). Frame to host: the
// offset the user selected.
constexpr std::uint16_t CodeOffset = 161;
// Host to frame: colour the value range (argument: colour flags).
constexpr std::uint16_t CodeRange = 162;
// Frame to host: the row width or the ASCII column changed (value: bytes per row).
constexpr std::uint16_t CodeRowWidth = 163;
// Host to frame: marking on (value 1) or off. Frame to host: marking off (value 0).
constexpr std::uint16_t CodeMarking = 164;

constexpr std::uint16_t RangeGreyFlag = 0x8000;
constexpr std::uint16_t RangeWhiteFlag = 0x4000;
constexpr std::uint16_t RangeYellowFlag = 0x2000;

struct Notify
{
    std::uint16_t code = 0;
    std::uint16_t argument = 0;
    std::uint16_t high = 0; // code 162: the remembered value
    std::int64_t value = 0;
    friend bool operator==(const Notify &, const Notify &) = default;
};

std::uintptr_t PackWParam(const Notify &Message);
Notify Unpack(std::uintptr_t WParam, std::intptr_t LParam);
// Posts the message to Target; false without a target.
bool Post(QObject *Target, const Notify &Message);

} // namespace hexgridnotify
