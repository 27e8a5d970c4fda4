#pragma once
// Window messages between the windows of one program. A posted message keeps its number and
// parameters and arrives later through the receiver's event queue, as a posted window message does.
#include <QEvent>
#include <QObject>
#include <cstdint>

namespace platform {

class WindowMessageEvent : public QEvent
{
public:
    WindowMessageEvent(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

    static QEvent::Type eventType();

    std::uint32_t message() const { return m_message; }
    std::uintptr_t wParam() const { return m_wParam; }
    std::intptr_t lParam() const { return m_lParam; }

private:
    std::uint32_t m_message;
    std::uintptr_t m_wParam;
    std::intptr_t m_lParam;
};

// Queues the message for target; false when there is no target to receive it.
bool PostMessage(QObject *target, std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

} // namespace platform
