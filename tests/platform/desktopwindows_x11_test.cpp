// The window list on a real X server (Xvfb): a window of this process is found with its
// process, class and caption, and a caption longer than the limit is cut.
#include "platform/desktopwindows.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const platform::DesktopWindow *FindWindow(const std::vector<platform::DesktopWindow> &List, std::uint32_t Id)
{
    for (const platform::DesktopWindow &window : List)
        if (window.id == Id)
            return &window;
    return nullptr;
}

TEST(DesktopWindowsX11, OwnWindowIsListedWithPidClassAndCutCaption)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    QWidget window;
    window.setWindowTitle(QString(600, QLatin1Char('c')));
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto id = std::uint32_t(window.winId());
    const auto list = platform::listDesktopWindows(499);
    const platform::DesktopWindow *found = FindWindow(list, id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->pid, std::uint32_t(::getpid()));
    EXPECT_TRUE(found->visible);
    EXPECT_EQ(found->caption, QString(499, QLatin1Char('c')));
    EXPECT_FALSE(found->className.isEmpty());
    EXPECT_TRUE(platform::desktopWindowExists(id));
    window.hide();
    QTest::qWait(100);
    const platform::DesktopWindow *hidden = FindWindow(platform::listDesktopWindows(), id);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->visible);
}

} // namespace
