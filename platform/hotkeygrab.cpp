#include "hotkeygrab.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace platform {
namespace {

// The error handler is process-wide in Xlib; it is set only around our own grab.
bool g_accessRefused = false;
int noteAccessError(::Display *, XErrorEvent *event)
{
    if (event->error_code == BadAccess)
        g_accessRefused = true;
    return 0;
}

constexpr unsigned kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

HotkeyGrab::HotkeyGrab()
{
    if (!onX11())
        return;
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return;
    m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &HotkeyGrab::readEvents);
}

HotkeyGrab::~HotkeyGrab()
{
    release();
    delete m_notifier;
    if (m_display)
        XCloseDisplay(m_display);
}

HotkeyGrab::Result HotkeyGrab::grab(const QString &shortcut)
{
    release();
    if (!m_display)
        return Result::NotAvailable;
    QString rest = shortcut;
    unsigned modifiers = 0;
    struct Prefix
    {
        const char *text;
        unsigned mask;
    };
    static constexpr Prefix kPrefixes[] = {{"Strg+", ControlMask}, {"Ctrl+", ControlMask}, {"Umsch+", ShiftMask},
                                           {"Shift+", ShiftMask},  {"Alt+", Mod1Mask}};
    for (bool found = true; found;) {
        found = false;
        for (const Prefix &p : kPrefixes)
            if (rest.startsWith(QLatin1String(p.text), Qt::CaseInsensitive) && rest.size() > int(strlen(p.text))) {
                modifiers |= p.mask;
                rest = rest.mid(int(strlen(p.text)));
                found = true;
            }
    }
    KeySym sym = NoSymbol;
    if (rest.size() == 1 && rest[0].unicode() < 0x100)
        sym = rest[0].unicode();
    else if (!rest.isEmpty())
        sym = XStringToKeysym(rest.toLatin1().constData());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(m_display, sym);
    if (code == 0)
        return Result::NoKey;
    if (XkbKeycodeToKeysym(m_display, code, 0, 0) != sym && XkbKeycodeToKeysym(m_display, code, 0, 1) == sym)
        modifiers |= ShiftMask;

    const Window root = DefaultRootWindow(m_display);
    XSync(m_display, False);
    g_accessRefused = false;
    auto *previous = XSetErrorHandler(noteAccessError);
    for (unsigned lock : kLockVariants)
        XGrabKey(m_display, code, modifiers | lock, root, True, GrabModeAsync, GrabModeAsync);
    XSync(m_display, False);
    XSetErrorHandler(previous);
    if (g_accessRefused) {
        for (unsigned lock : kLockVariants)
            XUngrabKey(m_display, code, modifiers | lock, root);
        XSync(m_display, False);
        return Result::Taken;
    }
    m_keycode = code;
    m_modifiers = modifiers;
    return Result::Grabbed;
}

void HotkeyGrab::release()
{
    if (!m_display || m_keycode == 0)
        return;
    const Window root = DefaultRootWindow(m_display);
    for (unsigned lock : kLockVariants)
        XUngrabKey(m_display, m_keycode, m_modifiers | lock, root);
    XSync(m_display, False);
    m_keycode = 0;
}

void HotkeyGrab::readEvents()
{
    bool fired = false;
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == KeyPress && event.xkey.keycode == m_keycode
            && (event.xkey.state & ~(LockMask | Mod2Mask)) == m_modifiers)
            fired = true;
    }
    if (fired && m_keycode != 0)
        emit pressed();
}

} // namespace platform
