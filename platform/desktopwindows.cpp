#include "platform/desktopwindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace platform {

namespace {

struct DisplayCloser
{
    void operator()(Display *display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr openDisplay()
{
    // No display named: nothing to list (the offscreen platform, a console session).
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    return DisplayPtr(XOpenDisplay(nullptr));
}

// A window may vanish between listing and asking: its errors are expected, not fatal.
int ignoreXError(Display *, XErrorEvent *) { return 0; }

class ErrorGuard
{
public:
    ErrorGuard() : m_old(XSetErrorHandler(ignoreXError)) {}
    ~ErrorGuard() { XSetErrorHandler(m_old); }
    ErrorGuard(const ErrorGuard &) = delete;
    ErrorGuard &operator=(const ErrorGuard &) = delete;

private:
    XErrorHandler m_old;
};

struct Property
{
    std::unique_ptr<unsigned char, int (*)(void *)> data{nullptr, XFree};
    unsigned long items = 0;
    int format = 0;
};

Property readProperty(Display *display, Window window, Atom name, Atom type)
{
    Property property;
    Atom actualType = None;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, name, 0, 1 << 16, False, type, &actualType, &property.format,
                           &property.items, &after, &data) == Success)
        property.data.reset(data);
    return property;
}

QString cut(QString text, int maxText) { return text.size() > maxText ? text.left(maxText) : text; }

QString windowCaption(Display *display, Window window)
{
    const Property utf8 = readProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                                       XInternAtom(display, "UTF8_STRING", False));
    if (utf8.data && utf8.format == 8)
        return QString::fromUtf8(reinterpret_cast<const char *>(utf8.data.get()), qsizetype(utf8.items));
    XTextProperty text{};
    QString caption;
    if (XGetWMName(display, window, &text) && text.value) {
        char **list = nullptr;
        int count = 0;
        // WM_NAME may be COMPOUND_TEXT; the locale's conversion takes care of it.
        if (XmbTextPropertyToTextList(display, &text, &list, &count) >= Success && count > 0 && list) {
            caption = QString::fromLocal8Bit(list[0]);
            XFreeStringList(list);
        }
        XFree(text.value);
    }
    return caption;
}

DesktopWindow describe(Display *display, Window window, int maxText, bool withChildren);

void addDescendants(Display *display, Window window, int maxText, std::vector<DesktopWindow> &into)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        into.push_back(describe(display, children[i], maxText, false));
        addDescendants(display, children[i], maxText, into);
    }
    if (children)
        XFree(children);
}

DesktopWindow describe(Display *display, Window window, int maxText, bool withChildren)
{
    DesktopWindow entry;
    entry.id = std::uint32_t(window);
    XWindowAttributes attributes{};
    entry.visible = XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint)) {
        entry.className = cut(QString::fromLocal8Bit(hint.res_class), maxText);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    entry.caption = cut(windowCaption(display, window), maxText);
    const Property pid = readProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL);
    if (pid.data && pid.format == 32 && pid.items == 1)
        entry.pid = std::uint32_t(*reinterpret_cast<const unsigned long *>(pid.data.get()));
    if (withChildren)
        addDescendants(display, window, maxText, entry.children);
    return entry;
}

std::vector<Window> topLevelWindows(Display *display)
{
    const Window root = DefaultRootWindow(display);
    std::vector<Window> windows;
    const Property clients = readProperty(display, root, XInternAtom(display, "_NET_CLIENT_LIST", False), XA_WINDOW);
    if (clients.data && clients.format == 32) {
        const auto *ids = reinterpret_cast<const unsigned long *>(clients.data.get());
        windows.assign(ids, ids + clients.items);
        return windows;
    }
    // No window manager: the root's children are the top-level windows.
    Window rootOut = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &rootOut, &parent, &children, &count)) {
        windows.assign(children, children + count);
        if (children)
            XFree(children);
    }
    return windows;
}

} // namespace

std::vector<DesktopWindow> listDesktopWindows(int maxText)
{
    std::vector<DesktopWindow> list;
    const DisplayPtr display = openDisplay();
    if (!display)
        return list;
    const ErrorGuard guard;
    for (Window window : topLevelWindows(display.get()))
        list.push_back(describe(display.get(), window, maxText, true));
    XSync(display.get(), False);
    return list;
}

bool desktopWindowExists(std::uint32_t id)
{
    const DisplayPtr display = openDisplay();
    if (!display || id == 0)
        return false;
    const ErrorGuard guard;
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display.get(), Window(id), &attributes) != 0;
}

} // namespace platform
