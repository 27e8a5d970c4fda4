#include "downloader/closerequest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace downloader {

namespace {

struct DisplayCloser
{
    void operator()(Display *display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr openDisplay()
{
    return DisplayPtr(XOpenDisplay(nullptr));
}

// A window id of another client may be gone at any moment: X errors are caught, not fatal.
int g_lastError = 0;
int catchError(Display *, XErrorEvent *event)
{
    g_lastError = event->error_code;
    return 0;
}

class ErrorTrap
{
public:
    explicit ErrorTrap(Display *display) : m_display(display)
    {
        XSync(m_display, False);
        g_lastError = 0;
        m_previous = XSetErrorHandler(catchError);
    }
    ~ErrorTrap() { XSetErrorHandler(m_previous); }
    bool Failed()
    {
        XSync(m_display, False);
        return g_lastError != 0;
    }

private:
    Display *m_display;
    int (*m_previous)(Display *, XErrorEvent *) = nullptr;
};

} // namespace

bool IsProgramWindow(std::uint32_t Id, const QString &ProgramName)
{
    if (Id == 0 || ProgramName.isEmpty())
        return false;
    const DisplayPtr display = openDisplay();
    if (!display)
        return false;
    ErrorTrap trap(display.get());
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes(display.get(), Window(Id), &attributes) || trap.Failed())
        return false;
    XClassHint hint {};
    if (!XGetClassHint(display.get(), Window(Id), &hint) || trap.Failed())
        return false;
    const QString instance = QString::fromLocal8Bit(hint.res_name ? hint.res_name : "");
    const QString className = QString::fromLocal8Bit(hint.res_class ? hint.res_class : "");
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return instance.compare(ProgramName, Qt::CaseInsensitive) == 0 ||
           className.compare(ProgramName, Qt::CaseInsensitive) == 0;
}

bool PostCloseRequest(std::uint32_t Id, bool PrivateRequest)
{
    if (Id == 0)
        return false;
    const DisplayPtr display = openDisplay();
    if (!display)
        return false;
    ErrorTrap trap(display.get());
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(Id);
    event.xclient.format = 32;
    if (PrivateRequest) {
        event.xclient.message_type = XInternAtom(display.get(), CloseRequestAtom, False);
    } else {
        event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
        event.xclient.data.l[0] = long(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
    }
    const Status sent = XSendEvent(display.get(), Window(Id), False, NoEventMask, &event);
    return sent != 0 && !trap.Failed();
}

} // namespace downloader
