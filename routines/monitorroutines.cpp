#include "routines/monitorroutines.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

bool contains(const platform::DesktopRect &rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Distance along one axis from a coordinate to the span [low, high).
std::int64_t axisDistance(int value, int low, int high)
{
    if (value < low)
        return std::int64_t(low) - value;
    if (value >= high)
        return std::int64_t(value) - (std::int64_t(high) - 1);
    return 0;
}

// In double: the square of a distance across the whole int range does not fit 64 bits.
double squaredDistance(const platform::DesktopRect &rect, int x, int y)
{
    const double dx = double(axisDistance(x, rect.left, rect.right));
    const double dy = double(axisDistance(y, rect.top, rect.bottom));
    return dx * dx + dy * dy;
}

struct Bounds
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

Bounds virtualDesktop(const platform::MonitorSource &source)
{
    Bounds bounds;
    for (const platform::MonitorInfo &info : source.monitors()) {
        bounds.left = std::min(bounds.left, info.monitor.left);
        bounds.top = std::min(bounds.top, info.monitor.top);
        bounds.right = std::max(bounds.right, info.monitor.right);
        bounds.bottom = std::max(bounds.bottom, info.monitor.bottom);
    }
    return bounds;
}

int narrowed(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

const platform::MonitorSource &ScreenMonitors()
{
    static const platform::ScreenMonitorSource screens;
    return screens;
}

int MonitorCount(const platform::MonitorSource &Source)
{
    return int(Source.monitors().size());
}

platform::MonitorInfo MonitorRect(int N, const platform::MonitorSource &Source)
{
    const std::vector<platform::MonitorInfo> monitors = Source.monitors();
    if (N < 1 || std::size_t(N) > monitors.size())
        return {};
    return monitors[std::size_t(N) - 1];
}

void VirtualDesktopBounds(int &Left, int &Top, int &Right, int &Bottom, int &Width, int &Height,
                          const platform::MonitorSource &Source)
{
    const Bounds bounds = virtualDesktop(Source);
    Left = bounds.left;
    Top = bounds.top;
    Right = bounds.right;
    Bottom = bounds.bottom;
    Width = narrowed(std::int64_t(Right) - Left);
    Height = narrowed(std::int64_t(Bottom) - Top);
}

int VirtualDesktopLeft(const platform::MonitorSource &Source)
{
    return virtualDesktop(Source).left;
}

int VirtualDesktopTop(const platform::MonitorSource &Source)
{
    return virtualDesktop(Source).top;
}

int VirtualDesktopRight(const platform::MonitorSource &Source)
{
    return virtualDesktop(Source).right;
}

int VirtualDesktopBottom(const platform::MonitorSource &Source)
{
    return virtualDesktop(Source).bottom;
}

void CenterOnMonitor(int N, int Width, int Height, int &Left, int &Top, const platform::MonitorSource &Source)
{
    if (N < 1 || N > MonitorCount(Source))
        N = 1;
    const platform::DesktopRect rect = MonitorRect(N, Source).monitor;
    // Division truncates towards zero, as a window wider than the monitor expects.
    Left = narrowed(rect.left + (std::int64_t(rect.right) - rect.left - Width) / 2);
    Top = narrowed(rect.top + (std::int64_t(rect.bottom) - rect.top - Height) / 2);
}

int MonitorAtPoint(int X, int Y, const platform::MonitorSource &Source)
{
    const std::vector<platform::MonitorInfo> monitors = Source.monitors();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (contains(monitors[i].monitor, X, Y))
            return int(i) + 1;
    }
    return 1;
}

std::optional<platform::MonitorInfo> NearestMonitor(int X, int Y, const platform::MonitorSource &Source)
{
    std::optional<platform::MonitorInfo> nearest;
    double nearestDistance = 0;
    for (const platform::MonitorInfo &info : Source.monitors()) {
        const double distance = squaredDistance(info.monitor, X, Y);
        if (!nearest || distance < nearestDistance) {
            nearest = info;
            nearestDistance = distance;
        }
    }
    return nearest;
}
