#include "foreignwindow.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace platform {
namespace {

struct DisplayCloser
{
    void operator()(::Display *d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<::Display, DisplayCloser>;

DisplayPtr openDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return DisplayPtr(XOpenDisplay(nullptr));
}

// A gone window must not end the program with Xlib's default error handler.
int ignoreErrors(::Display *, XErrorEvent *)
{
    return 0;
}

struct QuietErrors
{
    QuietErrors() : previous(XSetErrorHandler(ignoreErrors)) {}
    ~QuietErrors() { XSetErrorHandler(previous); }
    int (*previous)(::Display *, XErrorEvent *);
};

bool readProperty(::Display *d, Window w, Atom property, Atom type, int format, QByteArray &out, long maxLong = 1024)
{
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, maxLong, False, type, &actualType, &actualFormat, &items, &after, &data)
            != Success
        || !data)
        return false;
    const bool ok = actualFormat == format && (type == AnyPropertyType || actualType == type);
    if (ok)
        out = QByteArray(reinterpret_cast<const char *>(data),
                         int(items * (format == 32 ? sizeof(long) : std::size_t(format / 8))));
    XFree(data);
    return ok;
}

std::uint32_t cardinal(::Display *d, Window w, const char *name)
{
    QByteArray v;
    if (!readProperty(d, w, XInternAtom(d, name, False), name[5] == 'P' ? XA_CARDINAL : XA_WINDOW, 32, v)
        || v.size() < int(sizeof(long)))
        return 0;
    return std::uint32_t(*reinterpret_cast<const long *>(v.constData()));
}

Window topLevelOf(::Display *d, Window w)
{
    const Window root = DefaultRootWindow(d);
    while (w != None && w != root && w != PointerRoot) {
        Window r = None, parent = None, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, w, &r, &parent, &children, &count))
            return None;
        if (children)
            XFree(children);
        if (parent == root)
            return w;
        w = parent;
    }
    return None;
}

QString titleOf(::Display *d, Window w, int maxTitle)
{
    QByteArray v;
    QString title;
    if (readProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8, v))
        title = QString::fromUtf8(v);
    else {
        XTextProperty text{};
        if (XGetWMName(d, w, &text) && text.value) {
            char **list = nullptr;
            int count = 0;
            if (XmbTextPropertyToTextList(d, &text, &list, &count) >= Success && count > 0 && list) {
                title = QString::fromLocal8Bit(list[0]);
                XFreeStringList(list);
            }
            XFree(text.value);
        }
    }
    return title.left(maxTitle);
}

} // namespace

std::uint32_t focusedTopLevel()
{
    DisplayPtr d = openDisplay();
    if (!d)
        return 0;
    QuietErrors quiet;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(d.get(), &focus, &revert);
    return std::uint32_t(topLevelOf(d.get(), focus));
}

ForeignWindow foregroundWindow(int maxTitle)
{
    ForeignWindow found;
    DisplayPtr d = openDisplay();
    if (!d)
        return found;
    QuietErrors quiet;
    Window w = cardinal(d.get(), DefaultRootWindow(d.get()), "_NET_ACTIVE_WINDOW");
    if (w == None) {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(d.get(), &focus, &revert);
        w = topLevelOf(d.get(), focus);
    }
    if (w == None)
        return found;
    found.id = std::uint32_t(w);
    found.pid = cardinal(d.get(), w, "_NET_WM_PID");
    found.title = titleOf(d.get(), w, maxTitle);
    return found;
}

std::uint32_t windowPid(std::uint32_t id)
{
    DisplayPtr d = openDisplay();
    if (!d || id == 0)
        return 0;
    QuietErrors quiet;
    return cardinal(d.get(), id, "_NET_WM_PID");
}

bool activateWindow(std::uint32_t id)
{
    DisplayPtr d = openDisplay();
    if (!d || id == 0)
        return false;
    QuietErrors quiet;
    const Window root = DefaultRootWindow(d.get());
    if (cardinal(d.get(), root, "_NET_SUPPORTING_WM_CHECK") != 0) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = id;
        ev.xclient.message_type = XInternAtom(d.get(), "_NET_ACTIVE_WINDOW", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = 2; // from a pager-like tool: the user asked for it
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(d.get(), root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    } else {
        XRaiseWindow(d.get(), id);
        XSetInputFocus(d.get(), id, RevertToParent, CurrentTime);
    }
    XSync(d.get(), False);
    return true;
}

} // namespace platform
