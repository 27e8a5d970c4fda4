#include "keysim.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace platform {
namespace {

// The key of a Windows virtual-key code, on the US layout the codes are named after. Keys with an
// extended variant take it from extended, as the extended-key flag does on Windows: right Ctrl
// and Alt, keypad Enter, and the navigation block instead of the keypad's navigation keys.
KeySym keySymFor(std::uint16_t virtualKey, bool extended)
{
    if (virtualKey >= 0x41 && virtualKey <= 0x5A)
        return XK_a + (virtualKey - 0x41);
    if (virtualKey >= 0x30 && virtualKey <= 0x39)
        return XK_0 + (virtualKey - 0x30);
    if (virtualKey >= 0x60 && virtualKey <= 0x69)
        return XK_KP_0 + (virtualKey - 0x60);
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return XK_F1 + (virtualKey - 0x70);

    struct NavigationKey
    {
        std::uint16_t virtualKey;
        KeySym block;
        KeySym keypad;
    };
    static constexpr NavigationKey kNavigation[] = {
        {0x21, XK_Prior, XK_KP_Prior}, {0x22, XK_Next, XK_KP_Next},   {0x23, XK_End, XK_KP_End},
        {0x24, XK_Home, XK_KP_Home},   {0x25, XK_Left, XK_KP_Left},   {0x26, XK_Up, XK_KP_Up},
        {0x27, XK_Right, XK_KP_Right}, {0x28, XK_Down, XK_KP_Down},   {0x2D, XK_Insert, XK_KP_Insert},
        {0x2E, XK_Delete, XK_KP_Delete},
    };
    for (const NavigationKey &key : kNavigation) {
        if (key.virtualKey == virtualKey)
            return extended ? key.block : key.keypad;
    }

    switch (virtualKey) {
    case 0x08: return XK_BackSpace;
    case 0x09: return XK_Tab;
    case 0x0D: return extended ? XK_KP_Enter : XK_Return;
    case 0x10: return XK_Shift_L;
    case 0x11: return extended ? XK_Control_R : XK_Control_L;
    case 0x12: return extended ? XK_Alt_R : XK_Alt_L;
    case 0x13: return XK_Pause;
    case 0x14: return XK_Caps_Lock;
    case 0x1B: return XK_Escape;
    case 0x20: return XK_space;
    case 0x6A: return XK_KP_Multiply;
    case 0x6B: return XK_KP_Add;
    case 0x6C: return XK_KP_Separator;
    case 0x6D: return XK_KP_Subtract;
    case 0x6E: return XK_KP_Decimal;
    case 0x6F: return XK_KP_Divide;
    case 0xA0: return XK_Shift_L;
    case 0xA1: return XK_Shift_R;
    case 0xA2: return XK_Control_L;
    case 0xA3: return XK_Control_R;
    case 0xA4: return XK_Alt_L;
    case 0xA5: return XK_Alt_R;
    case 0xBA: return XK_semicolon;
    case 0xBB: return XK_equal;
    case 0xBC: return XK_comma;
    case 0xBD: return XK_minus;
    case 0xBE: return XK_period;
    case 0xBF: return XK_slash;
    case 0xC0: return XK_grave;
    case 0xDB: return XK_bracketleft;
    case 0xDC: return XK_backslash;
    case 0xDD: return XK_bracketright;
    case 0xDE: return XK_apostrophe;
    default: return NoSymbol;
    }
}

// Types through its own connection, so it works beside any toolkit's.
class X11KeyEventSink final : public KeyEventSink
{
public:
    explicit X11KeyEventSink(Display *display) : m_display(display) {}
    ~X11KeyEventSink() override { XCloseDisplay(m_display); }
    X11KeyEventSink(const X11KeyEventSink &) = delete;
    X11KeyEventSink &operator=(const X11KeyEventSink &) = delete;

    bool keyEvent(std::uint16_t virtualKey, bool down, bool extended) override
    {
        const KeySym keySym = keySymFor(virtualKey, extended);
        if (keySym == NoSymbol)
            return false;
        const KeyCode keyCode = XKeysymToKeycode(m_display, keySym);
        if (keyCode == 0)
            return false; // not on this keyboard's map
        if (!XTestFakeKeyEvent(m_display, keyCode, down ? True : False, CurrentTime))
            return false;
        // The event must reach the server before the caller's next step looks at the result.
        XSync(m_display, False);
        return true;
    }

private:
    Display *m_display;
};

} // namespace

std::unique_ptr<KeyEventSink> createX11KeyEventSink(QString *whyNot)
{
    Display *display = XOpenDisplay(nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (display && XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
        return std::make_unique<X11KeyEventSink>(display);
    if (display)
        XCloseDisplay(display);
    if (whyNot)
        *whyNot = QStringLiteral("not available");
    return nullptr;
}

} // namespace platform
