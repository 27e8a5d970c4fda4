#pragma once
// How the viewer names its per-user places for the shared routines: its registry key and its
// data folder.
#include "routines/routinessetup.h"

namespace pagelyn {

// ProgramFileName: the program file's name; a known program extension is left out of the key.
TRoutinesSetup ViewerRoutinesSetup(const QString &ProgramFileName);

} // namespace pagelyn
