#include "platform/monitors.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ScreenMonitorSource, ScreensWithExclusiveRightAndBottomEdges)
{
    const std::vector<platform::MonitorInfo> monitors = platform::ScreenMonitorSource().monitors();
    const QList<QScreen *> screens = QGuiApplication::screens();
    ASSERT_EQ(monitors.size(), std::size_t(screens.size()));
    ASSERT_FALSE(monitors.empty());
    for (int i = 0; i < screens.size(); ++i) {
        const QRect full = screens[i]->geometry();
        const QRect work = screens[i]->availableGeometry();
        EXPECT_EQ(monitors[i].monitor, (platform::DesktopRect{full.left(), full.top(), full.right() + 1, full.bottom() + 1}));
        EXPECT_EQ(monitors[i].workArea, (platform::DesktopRect{work.left(), work.top(), work.right() + 1, work.bottom() + 1}));
        EXPECT_EQ(monitors[i].monitor.width(), full.width());
        EXPECT_EQ(monitors[i].primary, screens[i] == QGuiApplication::primaryScreen());
    }
    EXPECT_EQ(std::count_if(monitors.begin(), monitors.end(), [](const auto &m) { return m.primary; }), 1);
}

} // namespace
