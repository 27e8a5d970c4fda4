#include "platform/desktopwindows.h"
#include "platform/processlist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(ProcessList, FindsAChildWithItsNameParentAndPath)
{
    QProcess child;
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    const auto processes = platform::listProcesses();
    const auto found = std::find_if(processes.begin(), processes.end(),
                                    [&](const platform::ProcessInfo &p) { return p.pid == child.processId(); });
    ASSERT_NE(found, processes.end());
    EXPECT_EQ(found->name, "sleep");
    EXPECT_EQ(found->parentPid, std::uint32_t(::getpid()));
    EXPECT_EQ(found->exePath, QFileInfo(QStringLiteral("/bin/sleep")).canonicalFilePath());
    EXPECT_TRUE(std::is_sorted(processes.begin(), processes.end(),
                               [](const auto &a, const auto &b) { return a.pid < b.pid; }));
    EXPECT_EQ(processes.front().pid, 1u) << "no first record is left out";
    child.kill();
    child.waitForFinished();
}

TEST(ProcessList, CommandNamesWithBlanksAndParenthesesParse)
{
    QTemporaryDir proc;
    QDir().mkpath(proc.filePath("42"));
    QFile stat(proc.filePath("42/stat"));
    ASSERT_TRUE(stat.open(QIODevice::WriteOnly));
    stat.write("42 (a (b) c) S 7 42 42 1025 42 0\n");
    stat.close();
    const auto info = platform::readProcess(42, proc.path());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "a (b) c");
    EXPECT_EQ(info->parentPid, 7u);
    EXPECT_EQ(info->ttyNr, 1025u);
    EXPECT_TRUE(info->exePath.isEmpty());
    EXPECT_FALSE(platform::readProcess(43, proc.path())) << "a process that has gone";
}

TEST(DesktopWindows, WithoutADisplayNothingIsListedAndNothingExists)
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    EXPECT_TRUE(platform::listDesktopWindows().empty());
    EXPECT_FALSE(platform::desktopWindowExists(0x400001));
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
}

} // namespace
