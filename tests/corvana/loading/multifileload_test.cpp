#include "corvana/multifileload.h"

#include "engine/logloader.h"
#include "loadingfixture.h"
#include "scriptedmsgdialog.h"

namespace {

const QString kTooLarge = QStringLiteral("FileSize exceeds the configured size!");
const QString kTooMany = QStringLiteral("Number of Files exceeds the configured number of chunks!");

class MultiFileTest : public LoadingTest
{
protected:
    static QStringList listedPaths()
    {
        QStringList paths;
        for (const TMultiFileListEntry &entry : MultiFileList)
            paths.append(entry.sFn);
        return paths;
    }

    TMultiFileLimits limits;
    TLoadOptions options;
    TLogLoader loader;
};

TEST_F(MultiFileTest, EachFileAndTheRunningTotalStayWithinTheSizeLimit)
{
    struct Case
    {
        std::vector<qint64> sizes;
        qsizetype listed; // files in the list when the check stopped
    };
    const Case cases[] = {
        {{2'000'000'000, 2'000'000'000, 2'000'000'000}, 2}, // the third brings the total to 6
        {{2'300'000'000, 2'300'000'000}, 1},                // 4.6 in total
        {{2'250'000'000, 2'250'000'000}, 2},                // 4.5 rounds to 4
        {{4'600'000'000}, 0},
    };
    for (const Case &c : cases) {
        QStringList picked;
        for (std::size_t i = 0; i < c.sizes.size(); ++i)
            picked.append(sparse(QStringLiteral("f%1_%2.log").arg(c.sizes[i]).arg(i), c.sizes[i]));
        ScriptedMsgDialog dialog;
        const bool stops = c.listed < qsizetype(c.sizes.size());
        if (stops)
            dialog.answer(1);
        const TPickResult result = StartMultiFileList(picked, limits);
        EXPECT_EQ(result.Status, stops ? TPickResult::TooLarge : TPickResult::Accepted);
        EXPECT_EQ(listedPaths(), picked.mid(0, c.listed));
        if (stops) {
            EXPECT_EQ(dialog.questions()[0].Text, kTooLarge);
            EXPECT_EQ(dialog.questions()[0].DlgType, 1);
        }
        if (c.listed > 0) {
            EXPECT_EQ(MultiFileList[0].iSize, c.sizes[0]);
        }
    }
}

TEST_F(MultiFileTest, RemovedFilesStillCountInTheTotal)
{
    const QString big = sparse("big.log", 2'000'000'000);
    ASSERT_EQ(StartMultiFileList({big, big}, limits).Status, TPickResult::Accepted);
    RemoveMultiFileEntries(MultiFileList, {0, 1});
    EXPECT_TRUE(MultiFileList.empty());
    ScriptedMsgDialog dialog;
    dialog.answer(1);
    EXPECT_EQ(AddToMultiFileList({big}, limits).Status, TPickResult::TooLarge);
    EXPECT_EQ(MultiFileTotalSize, 6'000'000'000);

    // A new command starts a new total.
    EXPECT_EQ(StartMultiFileList({big}, limits).Status, TPickResult::Accepted);
    EXPECT_EQ(MultiFileTotalSize, 2'000'000'000);
}

TEST_F(MultiFileTest, OnePickHoldsAtMostChunkSizeFiles)
{
    const QString small = write("small.log", "s\n");
    ASSERT_EQ(StartMultiFileList({small}, limits).Status, TPickResult::Accepted);
    ScriptedMsgDialog dialog;
    dialog.answer(1).answer(1);
    EXPECT_EQ(StartMultiFileList(QStringList(256, small), limits).Status, TPickResult::TooManyFiles);
    EXPECT_EQ(AddToMultiFileList(QStringList(256, small), limits).Status, TPickResult::TooManyFiles);
    EXPECT_EQ(dialog.questions()[0].Text, kTooMany);
    EXPECT_EQ(MultiFileList.size(), 1u); // nothing cleared, nothing added

    EXPECT_EQ(StartMultiFileList(QStringList(255, small), limits).Status, TPickResult::Accepted);
    // Files already in the list do not count against a further pick.
    EXPECT_EQ(AddToMultiFileList(QStringList(255, small), limits).Status, TPickResult::Accepted);
    EXPECT_EQ(MultiFileList.size(), 510u);
}

TEST_F(MultiFileTest, FileThatCannotBeOpenedStopsThePick)
{
    const QString small = write("small.log", "s\n");
    const TPickResult result = StartMultiFileList({small, logs.filePath("gone.log"), small}, limits);
    EXPECT_EQ(result.Status, TPickResult::OpenFailed);
    EXPECT_TRUE(result.Error.contains(QStringLiteral("gone.log")));
    EXPECT_EQ(listedPaths(), QStringList(small));
}

TEST_F(MultiFileTest, EntriesMoveOnePlaceAndSelectedOnesAreRemoved)
{
    TMultiFileList list;
    for (const char *name : {"a", "b", "c", "d", "e"})
        list.push_back({QString::fromLatin1(name), 0});
    const auto names = [&] {
        QString text;
        for (const TMultiFileListEntry &entry : list)
            text += entry.sFn;
        return text;
    };
    EXPECT_FALSE(MoveMultiFileEntry(list, 0, -1));
    EXPECT_FALSE(MoveMultiFileEntry(list, 4, 1));
    EXPECT_FALSE(MoveMultiFileEntry(list, 1, 2));
    EXPECT_TRUE(MoveMultiFileEntry(list, 1, -1));
    EXPECT_TRUE(MoveMultiFileEntry(list, 3, 1));
    EXPECT_EQ(names(), QStringLiteral("baced"));
    RemoveMultiFileEntries(list, {2, 0, 2});
    EXPECT_EQ(names(), QStringLiteral("aed"));
}

TEST_F(MultiFileTest, FilesLoadInListOrderAsChunksOfOneView)
{
    CurrentFileName = QStringLiteral("/shown/before.log");
    const QString a = write("a.log", "a1\na2\n");
    const QString b = write("b.log", "b1\n");
    const QString c = write("c.log", "c1\nc2\n");
    const TLoadResult result = loader.LoadMultiFileList({{c, 0}, {a, 0}, {b, 0}}, options);
    EXPECT_EQ(result.Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(result.ShownFile, c);
    EXPECT_EQ(result.Rows, 5);
    EXPECT_EQ(shownLines(), QList<QByteArray>({"c1", "c2", "a1", "a2", "b1"}));
    EXPECT_EQ(TextList->FileName(), c);
    EXPECT_EQ(TextList->NoOfFiles(), 3);
    EXPECT_TRUE(TextList->MultiFiles());
    EXPECT_EQ(LineRecords[4].iChunk, 3);
    EXPECT_TRUE(CurrentFileName.isEmpty());

    EXPECT_EQ(loader.LoadMultiFileList({{a, 0}}, options).Rows, 2);
    EXPECT_FALSE(TextList->MultiFiles());

    EXPECT_EQ(loader.LoadMultiFileList({}, options).Outcome, TLoadOutcome::Declined);
    EXPECT_EQ(TextList->FileName(), a);
}

TEST_F(MultiFileTest, FileThatCannotBeCopiedEndsTheLoadWithWhatWasLoaded)
{
    const QString a = write("a.log", "a1\na2\n");
    const QString b = write("b.log", "b1\n");
    TempFolder = logs.filePath("no such folder") + QLatin1Char('/');
    ScriptedMsgDialog dialog;
    dialog.answer(1);
    const TLoadResult result = loader.LoadMultiFileList({{a, 0}, {b, 0}, {b, 0}}, options);
    EXPECT_EQ(result.Outcome, TLoadOutcome::Failed);
    ASSERT_EQ(dialog.questions().size(), 1u);
    EXPECT_TRUE(dialog.questions()[0].Text.startsWith(QStringLiteral("File could not be opened !\r\n") + b));
    EXPECT_EQ(result.Rows, 2);
    EXPECT_EQ(shownLines(), QList<QByteArray>({"a1", "a2"}));
}

} // namespace
