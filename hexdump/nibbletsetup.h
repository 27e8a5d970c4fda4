#pragma once
// What the hex viewer fixes before its main window exists: the shared routines serve its own
// registry key and data folder, and the settings file's path.
#include <QString>

namespace nibblet {

// Instance key "SOFTWARE\Pelgrane\Nibblet\v<major>\Inst0", data folder "Pelgrane/Nibblet".
void SetupNibbletRoutines();
// Data folder + "nibblet.ini"; empty when no data folder can be made, so nothing is ever saved
// into the current folder instead.
QString NibbletSettingsFile();

} // namespace nibblet
