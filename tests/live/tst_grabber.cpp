#include "live/clGrabber.h"
#include "platform/consolescreen.h"
#include "tests/support/tmuxserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A text console laid out like /dev/vcsaN in a plain file: the real reader works on it.
class FileConsole
{
public:
    static constexpr int Width = 16, Height = 64;
    explicit FileConsole(const QString &path) : m_path(path) { show({}); }
    // Puts rows on the screen with the cursor below the last one.
    void show(const QStringList &rows)
    {
        QByteArray image;
        image.append(char(Height)).append(char(Width)).append(char(0)).append(char(rows.size()));
        for (int r = 0; r < Height; ++r)
            for (int c = 0; c < Width; ++c)
                image.append(r < rows.size() && c < rows[r].size() ? rows[r][c].toLatin1() : ' ').append(char(7));
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(image);
    }
    QString path() const { return m_path; }

private:
    QString m_path;
};

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class GrabberPassTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString temp = dir.filePath("Temp_1");
    FileConsole console{dir.filePath("vcsa3")};
    platform::TextConsoleScreen screen{console.path()};
    TGrabberThread grabber{TLiveSrc{}, temp};
};

TEST_F(GrabberPassTest, BlankRowsAreDroppedAndRowsEndWithCrLf)
{
    console.show({"first  ", "", "   ", "\t", "second"});
    grabber.GrabPass(screen);
    ASSERT_TRUE(grabber.FlushToFile());
    QFile file(grabber.GrabFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("first\r\nsecond\r\n"));
    EXPECT_EQ(grabber.GetRecentLines(), "first\r\nsecond\r\n");
    EXPECT_EQ(grabber.QueuedBlocks(), 0u);
}

TEST_F(GrabberPassTest, RecentRowsKeepTheNewestMonLinesOrNoneAtZero)
{
    grabber.SetSettings(2, 100);
    console.show({"a", "b", "c"});
    grabber.GrabPass(screen);
    EXPECT_EQ(grabber.GetRecentLines(), "b\r\nc\r\n");
    grabber.SetSettings(0, 100);
    console.show({"d"});
    grabber.GrabPass(screen);
    EXPECT_EQ(grabber.GetRecentLines(), "");
    ASSERT_TRUE(grabber.FlushToFile());
    EXPECT_EQ(fileLines(grabber.GrabFileName()), (QStringList{"a", "b", "c", "d"})) << "the file still grows";
}

TEST_F(GrabberPassTest, UndrainedQueueIsCutToTheNewest5000BeforeEachPass)
{
    QStringList rows;
    for (int i = 0; i < FileConsole::Height - 1; ++i)
        rows << QString::number(i);
    int passes = 0;
    while (grabber.QueuedBlocks() <= std::size_t(TGrabberThread::MaxQueuedBlocks)) {
        console.show(rows);
        grabber.GrabPass(screen);
        ++passes;
    }
    const std::size_t before = grabber.QueuedBlocks();
    console.show({"newest"});
    grabber.GrabPass(screen);
    EXPECT_EQ(grabber.QueuedBlocks(), std::size_t(TGrabberThread::MaxQueuedBlocks) + 1);
    ASSERT_TRUE(grabber.FlushToFile());
    const QStringList lines = fileLines(grabber.GrabFileName());
    ASSERT_EQ(lines.size(), TGrabberThread::MaxQueuedBlocks + 1);
    EXPECT_EQ(lines.last(), "newest");
    // The oldest blocks went: the first kept one is where the cut fell.
    const std::size_t dropped = before - TGrabberThread::MaxQueuedBlocks;
    EXPECT_EQ(lines.first(), QString::number(int(dropped % rows.size())));
}

TEST_F(GrabberPassTest, CursorInRowZeroReadsAndWipesNothing)
{
    console.show({});
    grabber.GrabPass(screen);
    EXPECT_EQ(grabber.QueuedBlocks(), 0u);
}

TEST_F(GrabberPassTest, UnwritableGrabFileKeepsTheRowsAndSaysWhy)
{
    QFile blocker(temp);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    console.show({"kept"});
    grabber.GrabPass(screen);
    EXPECT_FALSE(grabber.FlushToFile());
    EXPECT_FALSE(grabber.ErrorText().isEmpty());
    EXPECT_EQ(grabber.QueuedBlocks(), 1u);
    ASSERT_TRUE(QFile::remove(temp));
    EXPECT_TRUE(grabber.FlushToFile());
    EXPECT_EQ(fileLines(grabber.GrabFileName()), QStringList{"kept"});
}

TEST(Grabber, CreatingDeletesAnOldGrabFile)
{
    QTemporaryDir dir;
    QFile old(dir.filePath("grab.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\r\n");
    old.close();
    TGrabberThread grabber(TLiveSrc{}, dir.path());
    EXPECT_FALSE(QFile::exists(dir.filePath("grab.txt")));
    EXPECT_TRUE(grabber.OpenGrabFile());
    EXPECT_EQ(QFileInfo(grabber.GrabFileName()).size(), 0);
}

TEST(Grabber, SourceWithoutConsoleRecordsNothingAndStopsAtOnce)
{
    QTemporaryDir dir;
    TLiveSrc window;
    window.hSrcWnd = 0x400001;
    TGrabberThread grabber(window, dir.path());
    grabber.SetSettings(20, 1000);
    grabber.Start();
    QThread::msleep(50);
    QElapsedTimer stopping;
    stopping.start();
    grabber.Stop();
    EXPECT_LT(stopping.elapsed(), 900) << "the pause is cut short";
    EXPECT_FALSE(grabber.IsRunning());
    EXPECT_EQ(grabber.QueuedBlocks(), 0u);
}

// A pane printing 1,000 numbered lines a second for 20 seconds, recorded the way the recorder
// does it (a flush every second), stopped right after the last line.
TEST(GrabberTmux, EveryPrintedLineLandsInGrabTxtOnceAndInOrder)
{
    constexpr int Count = 20000, Rate = 1000;
    QTemporaryDir dir;
    const QString marker = dir.filePath("printed");
    TestTmuxServer server(QStringLiteral(LINE_PRINTER), {QString::number(Count), QString::number(Rate), marker});
    ASSERT_TRUE(server.started());
    TLiveSrc source;
    source.dwProcessId = server.panePid();
    source.bConsole = true;
    source.Console = server.location();
    TGrabberThread grabber(source, dir.filePath("Temp_1"));
    grabber.SetSettings(20, 100);
    grabber.Start();
    QElapsedTimer clock;
    clock.start();
    qint64 nextFlush = 1000;
    while (!QFile::exists(marker) && clock.elapsed() < 60000) {
        if (clock.elapsed() >= nextFlush) {
            EXPECT_TRUE(grabber.FlushToFile());
            nextFlush += 1000;
        }
        QThread::msleep(5);
    }
    ASSERT_TRUE(QFile::exists(marker)) << "the printer did not finish";
    grabber.Stop();
    ASSERT_TRUE(grabber.FlushToFile());
    const QStringList lines = fileLines(grabber.GrabFileName());
    ASSERT_EQ(lines.size(), Count);
    for (int n = 1; n <= Count; ++n)
        ASSERT_EQ(lines[n - 1], QStringLiteral("line %1").arg(n, 6, 10, QLatin1Char('0'))) << "row " << n;
    RecordProperty("seconds", int(clock.elapsed() / 1000));
}

} // namespace
