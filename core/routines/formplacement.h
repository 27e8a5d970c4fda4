#pragma once
// Window bounds, positions and small integers remembered per program instance in the per-user
// registry, and the fitting of restored bounds into the desktop. Nothing is stored or read while
// the instance key is empty (no version information, or a file version without ".").
#include "core/routines/monitorroutines.h"

#include <QString>

// The instance key (see TRoutinesSetup), built at the first use and kept; empty while the
// program's major version is empty.
QString GetInstanceRegKey();
// Forgets the kept instance key at the end of the program; a later use builds it again.
void ReleaseInstanceRegKey();

void SaveFormBounds(const QString &Name, int Top, int Left, int Width, int Height);
// True only when all four values were found; values read before a missing one stay in the
// caller's variables. The bounds are then fitted to the desktop (FitFormBounds).
bool RestoreFormBounds(const QString &Name, int &Top, int &Left, int &Width, int &Height,
                       const platform::MonitorSource &Source = ScreenMonitors());

void SaveFormPos(const QString &Name, int Left, int Top);
// True when both values were found; the position is then fitted to the desktop (FitFormPos).
bool RestoreFormPos(const QString &Name, int &Left, int &Top,
                    const platform::MonitorSource &Source = ScreenMonitors());

int ReadRegInt(const QString &Name, int Default);
// The instance key exists and opens for reading (it holds a value, itself or below it).
bool InstanceRegKeyOpens();
void WriteRegInt(const QString &Name, int Value);

// Keeps restored bounds visible: the top-left corner inside the virtual desktop, the window
// inside the work area of the monitor nearest to that corner as far as its size allows.
void FitFormBounds(int &Top, int &Left, int &Width, int &Height, const platform::MonitorSource &Source);
// A position outside the virtual desktop becomes 0 on that axis.
void FitFormPos(int &Left, int &Top, const platform::MonitorSource &Source);
