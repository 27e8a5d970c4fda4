#pragma once
// Other programs' top-level windows on X11: which one is in the foreground, its title and
// process, bringing one to the front, and where the keyboard focus is. Without an X display
// nothing is found and nothing happens.
#include <QString>

#include <cstdint>

namespace platform {

struct ForeignWindow
{
    std::uint32_t id = 0; // 0: none
    std::uint32_t pid = 0;
    QString title;
};

// _NET_ACTIVE_WINDOW, else the top-level window that holds the keyboard focus.
ForeignWindow foregroundWindow(int maxTitle = 500);
// The top-level window holding the keyboard focus; 0 for none.
std::uint32_t focusedTopLevel();
// The window's process as it says (_NET_WM_PID), 0 when unknown or gone.
std::uint32_t windowPid(std::uint32_t id);
// Asks the window manager to activate the window, or raises and focuses it without one.
bool activateWindow(std::uint32_t id);

} // namespace platform
