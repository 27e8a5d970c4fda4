#pragma once
// Monitor geometry behind an interface, so that window placement can be checked against made-up
// monitor layouts. Rectangles keep the desktop's convention: right and bottom edges exclusive
// (right = left + width), which is not QRect::right().
#include <vector>

namespace platform {

struct DesktopRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const DesktopRect &) const = default;
};

struct MonitorInfo
{
    DesktopRect monitor;   // the whole monitor
    DesktopRect workArea;  // the monitor without panels and docks
    bool primary = false;
};

class MonitorSource
{
public:
    virtual ~MonitorSource() = default;
    // The monitors in the system's enumeration order.
    virtual std::vector<MonitorInfo> monitors() const = 0;
};

// The screens of the running Qt GUI application; none without one.
class ScreenMonitorSource final : public MonitorSource
{
public:
    std::vector<MonitorInfo> monitors() const override;
};

// A fixed layout, for tests and for callers that already know their monitors.
class FixedMonitorSource final : public MonitorSource
{
public:
    explicit FixedMonitorSource(std::vector<MonitorInfo> monitors) : m_monitors(std::move(monitors)) {}
    std::vector<MonitorInfo> monitors() const override { return m_monitors; }

private:
    std::vector<MonitorInfo> m_monitors;
};

} // namespace platform
