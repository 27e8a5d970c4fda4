#include "platform/monitors.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(ScreenMonitorSource, NoMonitorsWithoutAGuiApplication)
{
    EXPECT_TRUE(platform::ScreenMonitorSource().monitors().empty());
    int argc = 1;
    char name[] = "monitors_test";
    char *argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);
    EXPECT_TRUE(platform::ScreenMonitorSource().monitors().empty());
}

} // namespace
