#pragma once
// Window bounds, positions and small integers remembered per program instance in the per-user
// registry, and the fitting of restored bounds into the desktop. Nothing is stored or read while
// the instance key is empty (no version information, or a file version without ".").
#include "routines/monitorroutines.h"

#include <QString>

#include <initializer_list>
#include <utility>

// The instance key (see TRoutinesSetup), built at the first use and kept; empty while the
// program's major version is empty.
QString GetInstanceRegKey();
// Forgets the kept instance key at the end of the program; a later use builds it again.
void ReleaseInstanceRegKey();

// Integers stored together under their names.
using TRegInts = std::initializer_list<std::pair<QString, int>>;

// Along: more values of the window, stored in the same write as its bounds.
void SaveFormBounds(const QString &Name, int Top, int Left, int Width, int Height, TRegInts Along = {});
// True only when all four values were found; values read before a missing one stay in the
// caller's variables. The size is then cut to the work area of the monitor nearest to the
// corner (ClampFormSize) and the bounds fitted to the desktop (FitFormBounds).
bool RestoreFormBounds(const QString &Name, int &Top, int &Left, int &Width, int &Height,
                       const platform::MonitorSource &Source = ScreenMonitors());

void SaveFormPos(const QString &Name, int Left, int Top);
// True when both values were found; the position is then fitted to the desktop (FitFormPos).
bool RestoreFormPos(const QString &Name, int &Left, int &Top,
                    const platform::MonitorSource &Source = ScreenMonitors());

int ReadRegInt(const QString &Name, int Default);

// A stored size along one axis (a panel height, a column width, a splitter position): stored
// values are outside input, so one is cut to the largest work area's extent on that axis; a
// missing or negative one gives Default.
enum class ExtentAxis { Horizontal, Vertical };
int ReadRegExtent(const QString &Name, int Default, ExtentAxis Axis,
                  const platform::MonitorSource &Source = ScreenMonitors());
// The instance key exists and opens for reading (it holds a value, itself or below it).
bool InstanceRegKeyOpens();
void WriteRegInt(const QString &Name, int Value);
// One write for all of them: each write locks and rewrites the file that every instance shares.
void WriteRegInts(TRegInts Values);

// Keeps restored bounds visible: the top-left corner inside the virtual desktop, the window
// inside the work area of the monitor nearest to that corner as far as its size allows.
void FitFormBounds(int &Top, int &Left, int &Width, int &Height, const platform::MonitorSource &Source);
// Cuts a size to the work area of the monitor nearest to the window's corner (as FitFormBounds
// places it); negative sizes become 0. Unchanged without monitors.
void ClampFormSize(int Top, int Left, int &Width, int &Height, const platform::MonitorSource &Source);
// A position outside the virtual desktop becomes 0 on that axis.
void FitFormPos(int &Left, int &Top, const platform::MonitorSource &Source);
