#pragma once
#include <QString>

namespace platform {

// The per-user folder for settings: $XDG_CONFIG_HOME, else ~/.config; empty when neither can be
// found. No trailing "/".
QString userConfigFolder();

// The user's home folder ($HOME); no trailing "/".
QString userProfileFolder();

} // namespace platform
