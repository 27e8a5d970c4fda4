#pragma once
// Asking the calling program's main window to close, over X11: the ordinary close is the
// WM_DELETE_WINDOW message of the window manager protocol, the caller's own close request a
// client message with a private atom. Without an X11 display there is no window to ask.
#include <QString>

#include <cstdint>

namespace downloader {

// The atom of the private close request (WM_CLOSE_REQUEST of the callers).
constexpr const char *CloseRequestAtom = "_QUARBECK_CLOSE_REQUEST";

// True when Id names an existing X11 window whose class or instance name is ProgramName
// (ignoring case), so a window id that was reused by another program is never asked.
bool IsProgramWindow(std::uint32_t Id, const QString &ProgramName);

// Sends the close request to window Id; false when it could not be sent.
bool PostCloseRequest(std::uint32_t Id, bool PrivateRequest);

} // namespace downloader
