#pragma once
// Simulated keystrokes typed into whatever window has the keyboard focus.
#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

class KeyEventSink
{
public:
    virtual ~KeyEventSink() = default;
    // One key going down or up, named by its Windows virtual-key code; extended picks the
    // extended variant of keys that have two (right Ctrl and Alt, keypad Enter, the navigation
    // block). False when the key has no equivalent or the event could not be sent.
    virtual bool keyEvent(std::uint16_t virtualKey, bool down, bool extended) = 0;
};

// The X11 form through XTest. nullptr when there is no X11 display or no XTest; whyNot then
// receives "not available".
std::unique_ptr<KeyEventSink> createX11KeyEventSink(QString *whyNot = nullptr);

} // namespace platform
