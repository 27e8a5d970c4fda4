#include "platform/consolefinder.h"
#include "platform/consolescreen.h"
#include "tests/support/tmuxserver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A file laid out like /dev/vcsaN: rows, columns, cursor column, cursor row, then a character
// and an attribute byte per cell.
QByteArray vcsaImage(const QStringList &rows, int width, int cursorColumn, int cursorRow)
{
    QByteArray image;
    image.append(char(rows.size())).append(char(width)).append(char(cursorColumn)).append(char(cursorRow));
    for (const QString &row : rows)
        for (int c = 0; c < width; ++c)
            image.append(c < row.size() ? row[c].toLatin1() : ' ').append(char(0x07));
    return image;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TextConsoleScreen, TakesRowsAboveTheCursorThenBlanksThemAndHomesTheCursor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vcsa7");
    ASSERT_TRUE(writeFile(path, vcsaImage({"first", "second", "unfinished"}, 12, 4, 2)));
    platform::TextConsoleScreen screen(path);
    ASSERT_TRUE(screen.exists());
    const auto rows = screen.takeFinishedRows();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0], QByteArray("first       "));
    EXPECT_EQ((*rows)[1], QByteArray("second      "));
    // The cursor's own row is neither read nor wiped; the attributes stay.
    QByteArray expected = vcsaImage({"", "", "unfinished"}, 12, 0, 0);
    EXPECT_EQ(readFile(path), expected);
    const auto again = screen.takeFinishedRows();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->empty()) << "a cursor in row 0 gives nothing";
}

TEST(TextConsoleScreen, ShortOrMissingFileReadsAsUnreadable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("vcsa1");
    platform::TextConsoleScreen missing(path);
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.takeFinishedRows());
    ASSERT_TRUE(writeFile(path, vcsaImage({"abc", "def"}, 3, 0, 2).left(7)));
    EXPECT_FALSE(platform::TextConsoleScreen(path).takeFinishedRows()) << "cells cut off";
}

TEST(ConsoleFinder, TextConsoleOnlyForTtyDevicesOneTo63)
{
    struct Case
    {
        std::uint32_t ttyNr;
        const char *path;
    } cases[] = {{0x0401, "/dev/vcsa1"}, {0x043f, "/dev/vcsa63"}, {0x0400, ""}, {0x0440, ""}, {0x8801, ""}, {0, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(platform::vcsaPathForTty(c.ttyNr), QString::fromLatin1(c.path)) << c.ttyNr;
}

class TmuxPaneTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.started()) << "tmux could not start"; }
    // The shell prints its lines and then waits, so that the pane stays.
    TestTmuxServer server{QStringLiteral("sh"),
                          {QStringLiteral("-c"), QStringLiteral("printf 'one\\n\\n   \\ntwo\\n'; printf partial; sleep 600")}};

    std::vector<QByteArray> awaitRows(platform::ConsoleScreen &screen, std::size_t count)
    {
        std::vector<QByteArray> all;
        for (int i = 0; i < 500 && all.size() < count; ++i) {
            if (auto rows = screen.takeFinishedRows())
                all.insert(all.end(), rows->begin(), rows->end());
            QThread::msleep(10);
        }
        return all;
    }
};

TEST_F(TmuxPaneTest, FinishedRowsComeOnceAndThePaneKeepsItsScreen)
{
    platform::TmuxPaneScreen screen(server.socket(), server.paneId());
    ASSERT_TRUE(screen.exists());
    const std::vector<QByteArray> rows = awaitRows(screen, 4);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "one");
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(rows[3], "two");
    const auto later = screen.takeFinishedRows();
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->empty()) << "the unfinished cursor row waits";
    EXPECT_EQ(server.paneRows().value(0), "one") << "the pane is not reset";
}

TEST_F(TmuxPaneTest, FinderTiesAProcessAndItsChildrenToThePane)
{
    const platform::ConsoleFinder finder({server.socket()});
    std::map<std::uint32_t, platform::ProcessInfo> processes;
    for (platform::ProcessInfo &p : platform::listProcesses())
        processes.emplace(p.pid, p);
    const std::uint32_t shell = server.panePid();
    std::uint32_t sleeper = 0;
    for (int i = 0; i < 200 && !sleeper; ++i) {
        for (platform::ProcessInfo &p : platform::listProcesses()) {
            processes[p.pid] = p;
            if (p.parentPid == shell && p.name == "sleep")
                sleeper = p.pid;
        }
        QThread::msleep(10);
    }
    const auto ofShell = finder.find(shell, processes);
    ASSERT_TRUE(ofShell);
    EXPECT_EQ(*ofShell, server.location());
    if (sleeper) // sh may run its last command in place of itself
        EXPECT_EQ(finder.find(sleeper, processes), ofShell);
    EXPECT_FALSE(finder.find(std::uint32_t(::getpid()), processes)) << "the test itself runs in no pane";
}

TEST_F(TmuxPaneTest, ServerSocketsAreFoundUnderTmuxTmpDir)
{
    const QByteArray oldBase = qgetenv("TMUX_TMPDIR"), oldTmux = qgetenv("TMUX");
    qputenv("TMUX_TMPDIR", server.tmuxTmpDir().toLocal8Bit());
    qunsetenv("TMUX");
    const QStringList sockets = platform::tmuxServerSockets();
    qputenv("TMUX_TMPDIR", oldBase);
    if (!oldTmux.isEmpty())
        qputenv("TMUX", oldTmux);
    EXPECT_EQ(sockets, QStringList{server.socket()});
}

TEST(TmuxPane, VanishedPaneDoesNotExistAndReadsNothing)
{
    QTemporaryDir dir;
    platform::TmuxPaneScreen screen(dir.filePath("no-server"), QStringLiteral("%0"));
    EXPECT_FALSE(screen.exists());
    EXPECT_FALSE(screen.takeFinishedRows());
}

} // namespace
