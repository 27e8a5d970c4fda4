#include "engine/recentfiles.h"

#include "loadingfixture.h"

namespace {

using RecentFilesTest = LoadingTest;

TEST_F(RecentFilesTest, NewestFirstUpToTwentyWithExactComparison)
{
    QStringList list;
    for (int i = 1; i <= 21; ++i)
        AddRecentFile(list, QStringLiteral("/logs/%1.log").arg(i));
    ASSERT_EQ(list.size(), 20);
    EXPECT_EQ(list.first(), QStringLiteral("/logs/21.log"));
    EXPECT_EQ(list.last(), QStringLiteral("/logs/2.log"));

    AddRecentFile(list, QStringLiteral("/logs/10.log")); // keeps its place
    EXPECT_EQ(list.indexOf(QStringLiteral("/logs/10.log")), 11);
    AddRecentFile(list, QStringLiteral("/logs/10.LOG")); // another file on Linux
    EXPECT_EQ(list.first(), QStringLiteral("/logs/10.LOG"));
    EXPECT_EQ(list.size(), 20);
}

TEST_F(RecentFilesTest, ChosenEntrySwapsWithTheFirst)
{
    QStringList list{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    PromoteRecentFile(list, QStringLiteral("C"));
    EXPECT_EQ(list, QStringList({QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
    PromoteRecentFile(list, QStringLiteral("c"));
    EXPECT_EQ(list.first(), QStringLiteral("C"));
}

TEST_F(RecentFilesTest, RowsForExistingFilesOnlyAndTheOthersLeaveTheList)
{
    const QString b = write("b.log", "12345");
    QStringList list{logs.filePath("a.log"), b, logs.filePath("c.log")};
    const std::vector<TRecentFileRow> rows = TakeExistingRecentFiles(list);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Path, b);
    EXPECT_EQ(rows[0].Size, 5);
    EXPECT_TRUE(rows[0].Modified.isValid());
    EXPECT_EQ(list, QStringList(b));
}

TEST_F(RecentFilesTest, FileListRoundTripKeepsEveryEntry)
{
    const QString fileName = temp.filePath("filelist.txt");
    EXPECT_EQ(ReadRecentFiles(fileName), QStringList()); // none yet

    QStringList list;
    for (int i = 0; i < 50; ++i)
        list.append(QStringLiteral("/var/log/app %1/\u00e4.log").arg(i));
    ASSERT_TRUE(WriteRecentFiles(fileName, list));
    const QByteArray text = contents(fileName);
    EXPECT_TRUE(text.startsWith("/var/log/app 0/\xC3\xA4.log\r\n/var/log/app 1/"));
    EXPECT_TRUE(text.endsWith("49/\xC3\xA4.log\r\n"));
    EXPECT_EQ(ReadRecentFiles(fileName), list); // no cut to 20 on reading

    // A path with a line end would split into two entries: it is left out.
    ASSERT_TRUE(WriteRecentFiles(fileName, {QStringLiteral("/a\n/b"), QStringLiteral("/c")}));
    EXPECT_EQ(ReadRecentFiles(fileName), QStringList(QStringLiteral("/c")));
    ASSERT_TRUE(WriteRecentFiles(fileName, {}));
    EXPECT_EQ(contents(fileName), QByteArray());
}

TEST_F(RecentFilesTest, FailuresAreReported)
{
    QString error;
    EXPECT_FALSE(WriteRecentFiles(temp.filePath("missing/filelist.txt"), {QStringLiteral("/a")}, &error));
    EXPECT_FALSE(error.isEmpty());

    // A folder in the file's place cannot be read as a list.
    EXPECT_FALSE(ReadRecentFiles(logs.path(), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
