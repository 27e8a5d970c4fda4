#pragma once
// The top-level windows of the desktop and their child windows, from X11: the window manager's
// client list (_NET_CLIENT_LIST), else the root window's children. Without an X display every
// list is empty and no window exists.
#include <QString>

#include <cstdint>
#include <vector>

namespace platform {

struct DesktopWindow
{
    std::uint32_t id = 0;
    std::uint32_t pid = 0; // _NET_WM_PID, 0 when the window does not say
    QString className;     // the class part of WM_CLASS
    QString caption;       // _NET_WM_NAME, else WM_NAME
    bool visible = false;  // mapped and viewable
    std::vector<DesktopWindow> children; // every descendant, in stacking order, depth first
};

// Texts longer than maxText characters are cut.
std::vector<DesktopWindow> listDesktopWindows(int maxText = 499);
bool desktopWindowExists(std::uint32_t id);

} // namespace platform
