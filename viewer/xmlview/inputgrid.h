#pragma once
// What the "Input Data" window needs of the byte grid it hosts: show the message's bytes, go to
// an offset, mark a range (whole 64-bit lengths, flags and prefix apart), switch structured
// marking and pick bits in the bit view; the grid reports chosen bytes to its notify target.
#include "gridnotify.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace xmlview {

struct InputGridSetup
{
    QString hexText;
    int bytesPerRow = 10; // 10 or 16
    bool asciiColumn = false;
    bool notifyOn = true;
    bool showMarks = true;
    bool rangeMarking = true;
};

class InputByteGrid
{
public:
    virtual ~InputByteGrid() = default;
    virtual QWidget *widget() = 0;
    virtual void setNotifyTarget(GridNotifyTarget *target) = 0;
    virtual void Setup(const InputGridSetup &setup) = 0;
    virtual void GoToOffset(bool select, std::int64_t offset) = 0;
    virtual void SetMarkRange(std::int64_t length, std::int64_t middle, std::uint16_t flags, std::int64_t prefix) = 0;
    virtual void SetStructuredMark(bool on) = 0;
    virtual void SelectBits(std::int64_t firstBit, std::int64_t count) = 0;
    // Stops a notification the grid still has pending (the wheel's timer).
    virtual void StopNotify() = 0;
};

} // namespace xmlview
