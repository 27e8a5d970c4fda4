#include "hexgridnotify.h"

#include "platform/messages.h"

namespace hexgridnotify {

std::uintptr_t PackWParam(const Notify &Message)
{
    return std::uintptr_t(Message.code) | std::uintptr_t(Message.argument) << 16 | std::uintptr_t(Message.high) << 32;
}

Notify Unpack(std::uintptr_t WParam, std::intptr_t LParam)
{
    return {std::uint16_t(WParam & 0xFFFF), std::uint16_t(WParam >> 16 & 0xFFFF), std::uint16_t(WParam >> 32 & 0xFFFF),
            std::int64_t(LParam)};
}

bool Post(QObject *Target, const Notify &Message)
{
    return platform::PostMessage(Target, WM_HEXGRID_NOTIFY, PackWParam(Message), std::intptr_t(Message.value));
}

} // namespace hexgridnotify
