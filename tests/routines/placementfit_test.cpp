#include "routines/formplacement.h"
#include "routines/monitorroutines.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using platform::DesktopRect;
using platform::FixedMonitorSource;
using platform::MonitorInfo;

// A monitor with a 40-pixel panel at its bottom.
MonitorInfo monitor(int left, int top, int width, int height, bool primary = false)
{
    return {{left, top, left + width, top + height}, {left, top, left + width, top + height - 40}, primary};
}

const FixedMonitorSource singleMonitor({monitor(0, 0, 1920, 1080, true)});
// The primary monitor at the origin, a second one to its left.
const FixedMonitorSource leftOfPrimary({monitor(0, 0, 1920, 1080, true), monitor(-1280, 0, 1280, 1024)});
// A second monitor above and to the right, so the desktop reaches above 0.
const FixedMonitorSource aboveRight({monitor(0, 0, 1920, 1080, true), monitor(1920, -600, 1600, 900)});
const FixedMonitorSource noMonitors({});

TEST(Monitors, CountRectAndVirtualDesktop)
{
    EXPECT_EQ(MonitorCount(leftOfPrimary), 2);
    EXPECT_EQ(MonitorRect(2, leftOfPrimary).monitor, (DesktopRect{-1280, 0, 0, 1024}));
    EXPECT_EQ(MonitorRect(2, leftOfPrimary).workArea, (DesktopRect{-1280, 0, 0, 984}));
    for (const int missing : {3, 0}) {
        const MonitorInfo none = MonitorRect(missing, leftOfPrimary);
        EXPECT_EQ(none.monitor, DesktopRect{});
        EXPECT_EQ(none.workArea, DesktopRect{});
        EXPECT_FALSE(none.primary);
    }

    int left = 1, top = 1, right = 1, bottom = 1, width = 1, height = 1;
    VirtualDesktopBounds(left, top, right, bottom, width, height, leftOfPrimary);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom, width, height}),
              std::vector<int>({-1280, 0, 1920, 1080, 3200, 1080}));
    EXPECT_EQ(VirtualDesktopTop(aboveRight), -600);
    EXPECT_EQ(VirtualDesktopRight(aboveRight), 3520);
    EXPECT_EQ(VirtualDesktopBottom(aboveRight), 1080);
    EXPECT_EQ(VirtualDesktopLeft(aboveRight), 0);

    // The bounds start at the origin: a desktop far from it still holds (0, 0).
    const FixedMonitorSource far({monitor(5000, 3000, 800, 600)});
    VirtualDesktopBounds(left, top, right, bottom, width, height, far);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom, width, height}),
              std::vector<int>({0, 0, 5800, 3600, 5800, 3600}));
    VirtualDesktopBounds(left, top, right, bottom, width, height, noMonitors);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom, width, height}), std::vector<int>(6, 0));
    EXPECT_EQ(MonitorCount(noMonitors), 0);
}

TEST(Monitors, CenterOnMonitorFallsBackToTheFirstMonitor)
{
    int left = 0, top = 0;
    CenterOnMonitor(2, 400, 300, left, top, leftOfPrimary);
    EXPECT_EQ(left, -1280 + 440);
    EXPECT_EQ(top, 362);
    for (const int n : {5, 3, 0, -1}) {
        CenterOnMonitor(n, 400, 300, left, top, leftOfPrimary);
        EXPECT_EQ(left, 760) << "monitor " << n;
        EXPECT_EQ(top, 390) << "monitor " << n;
    }
    // Larger than the monitor: the odd half rounds towards zero.
    CenterOnMonitor(1, 1925, 1085, left, top, singleMonitor);
    EXPECT_EQ(left, -2);
    EXPECT_EQ(top, -2);
}

TEST(Monitors, MonitorAtPointTreatsRightAndBottomEdgesAsOutside)
{
    struct Case
    {
        const FixedMonitorSource *layout;
        int x, y, expected;
    };
    const std::vector<Case> cases = {
        {&aboveRight, 1919, 0, 1},
        {&aboveRight, 1920, 0, 2}, // the right edge of monitor 1 is the next monitor's left edge
        {&aboveRight, 3520, 0, 1}, // on the last right edge: no monitor, so 1
        {&aboveRight, 100, 1080, 1},
        {&singleMonitor, 1920, 0, 1},
        {&leftOfPrimary, -1, 0, 2},
        {&leftOfPrimary, -1280, 1023, 2},
        {&leftOfPrimary, -1281, 0, 1},
        {&leftOfPrimary, -1, 1024, 1},
        {&noMonitors, 10, 10, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MonitorAtPoint(c.x, c.y, *c.layout), c.expected) << c.x << "," << c.y;
}

struct BoundsCase
{
    const char *what;
    const FixedMonitorSource *layout;
    int top, left, width, height;
    int fittedTop, fittedLeft, fittedWidth, fittedHeight;
};

TEST(FitFormBounds, KeepsRestoredWindowsOnTheDesktop)
{
    const std::vector<BoundsCase> cases = {
        {"fits as stored", &singleMonitor, 100, 200, 800, 600, 100, 200, 800, 600},
        {"removed monitor at 3000", &singleMonitor, 100, 3000, 800, 600, 100, 1120, 800, 600},
        {"ends exactly at the work area", &singleMonitor, 440, 1120, 800, 600, 440, 1120, 800, 600},
        {"below the work area", &singleMonitor, 900, 10, 800, 600, 440, 10, 800, 600},
        {"taller than the work area", &singleMonitor, 50, 10, 800, 1200, 0, 10, 800, 1200},
        {"wider than the work area", &singleMonitor, 10, 500, 2500, 300, 10, 0, 2500, 300},
        {"negative corner on one monitor", &singleMonitor, -50, -70, 800, 600, 0, 0, 800, 600},
        {"negative size", &singleMonitor, 10, 20, -5, -1, 10, 20, 0, 0},
        {"kept on a monitor left of the primary", &leftOfPrimary, 100, -1000, 800, 600, 100, -1000, 800, 600},
        {"left of every monitor", &leftOfPrimary, 100, -3000, 800, 600, 100, 0, 800, 600},
        {"the left monitor ends the window", &leftOfPrimary, 100, -500, 800, 600, 100, -800, 800, 600},
        // The top may end negative while it stays inside the virtual desktop.
        {"above the desktop", &aboveRight, -700, 2000, 800, 600, -340, 2000, 800, 600},
        {"moved up on the upper monitor", &aboveRight, -100, 2000, 800, 800, -540, 2000, 800, 800},
        {"taller than the upper monitor", &aboveRight, -500, 2000, 800, 1200, 0, 2000, 800, 1200},
        {"no monitors", &noMonitors, -5, 4000, 800, 600, 0, 4000, 800, 600},
        {"sizes near the int range", &singleMonitor, INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX, 0, 0,
         INT_MAX, INT_MAX},
    };
    for (const BoundsCase &c : cases) {
        int top = c.top, left = c.left, width = c.width, height = c.height;
        FitFormBounds(top, left, width, height, *c.layout);
        EXPECT_EQ(std::vector<int>({top, left, width, height}),
                  std::vector<int>({c.fittedTop, c.fittedLeft, c.fittedWidth, c.fittedHeight}))
            << c.what;
    }
}

TEST(FitFormPos, APositionOutsideTheVirtualDesktopBecomesZero)
{
    struct Case
    {
        int left, top, fittedLeft, fittedTop;
    };
    const std::vector<Case> cases = {
        {100, 200, 100, 200},  {1919, 1079, 1919, 1079}, {1920, 200, 0, 200}, {100, 1080, 100, 0},
        {-1280, 0, -1280, 0},  {-1281, -1, 0, 0},        {INT_MIN, INT_MAX, 0, 0},
    };
    for (const Case &c : cases) {
        int left = c.left, top = c.top;
        FitFormPos(left, top, leftOfPrimary);
        EXPECT_EQ(std::vector<int>({left, top}), std::vector<int>({c.fittedLeft, c.fittedTop}))
            << c.left << "," << c.top;
    }
}

} // namespace
