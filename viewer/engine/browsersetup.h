#pragma once
// Process settings the browser engine needs before the application object exists.

namespace pagelyn {

// The engine's sandbox refuses to run as root: only then is it turned off.
bool BrowserSandboxMustBeOff(unsigned EffectiveUid);

// Call before the QApplication is made: turns the sandbox off when running as root (a value the
// user set is kept) and lets the engine share OpenGL contexts.
void PrepareBrowserEngine();

} // namespace pagelyn
