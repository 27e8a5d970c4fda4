#pragma once
// Monitor geometry for placing windows: monitors are numbered from 1 in the system's order,
// rectangles have exclusive right and bottom edges. Every routine reads a monitor source, by
// default the screens of the running application, so layouts can be given from outside.
#include "platform/monitors.h"

#include <optional>

// The screens of the running GUI application (none without one).
const platform::MonitorSource &ScreenMonitors();

int MonitorCount(const platform::MonitorSource &Source = ScreenMonitors());

// Monitor N's rectangles; all zero when there is no monitor N.
platform::MonitorInfo MonitorRect(int N, const platform::MonitorSource &Source = ScreenMonitors());

// The union of all monitor rectangles together with the point (0, 0).
void VirtualDesktopBounds(int &Left, int &Top, int &Right, int &Bottom, int &Width, int &Height,
                          const platform::MonitorSource &Source = ScreenMonitors());
int VirtualDesktopLeft(const platform::MonitorSource &Source = ScreenMonitors());
int VirtualDesktopTop(const platform::MonitorSource &Source = ScreenMonitors());
int VirtualDesktopRight(const platform::MonitorSource &Source = ScreenMonitors());
int VirtualDesktopBottom(const platform::MonitorSource &Source = ScreenMonitors());

// The top-left corner that centres a Width x Height window on monitor N (monitor 1 for a
// number that names no monitor).
void CenterOnMonitor(int N, int Width, int Height, int &Left, int &Top,
                     const platform::MonitorSource &Source = ScreenMonitors());

// The first monitor whose rectangle holds the point; 1 when none does.
int MonitorAtPoint(int X, int Y, const platform::MonitorSource &Source = ScreenMonitors());

// The monitor that holds the point, else the one closest to it (the first of equally close
// ones); none when there are no monitors.
std::optional<platform::MonitorInfo> NearestMonitor(int X, int Y,
                                                    const platform::MonitorSource &Source = ScreenMonitors());
