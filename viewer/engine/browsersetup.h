#pragma once
// Process settings the browser engine needs before the application object exists.

namespace pagelyn {

// The engine's sandbox refuses to run as root: only then is it turned off.
bool BrowserSandboxMustBeOff(unsigned EffectiveUid);

// Call before the QApplication is made: turns the sandbox off when running as root (a value the
// user set is kept) and lets the engine share OpenGL contexts.
void PrepareBrowserEngine();

// Call once the application object exists and before its first window: when this display can
// run OpenGL, every window is composed through it (a value of QT_WIDGETS_RHI the user set is
// kept). A window holding a web view is composed that way anyway, and a native child window
// made for the other path (the media player's panel) would then stop its window painting.
void ComposeWindowsThroughOpenGL();

} // namespace pagelyn
