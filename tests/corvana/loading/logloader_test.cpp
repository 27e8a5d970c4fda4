#include "engine/logloader.h"

#include "engine/recentfiles.h"
#include "loadingfixture.h"
#include "scriptedmsgdialog.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::int32_t Yes = 1, No = 2;

const QString kNotOpened = QStringLiteral("File could not be opened !");

class LogLoaderTest : public LoadingTest
{
protected:
    // A file shown in the view before each case, so "unchanged" can be told apart from "empty".
    void showOld()
    {
        old = write("old.log", "old 1\nold 2\n");
        ASSERT_EQ(loader.OpenLogFile(old, false, options).Outcome, TLoadOutcome::Loaded);
        ASSERT_EQ(LineRecords.size(), 2u);
    }
    void expectOldShown() const
    {
        ASSERT_NE(TextList, nullptr);
        EXPECT_EQ(TextList->FileName(), old);
        EXPECT_EQ(LineRecords.size(), 2u);
        EXPECT_EQ(CurrentFileName, old);
    }
    static QStringList texts(const ScriptedMsgDialog &dialog)
    {
        QStringList list;
        for (const MsgDialogQuestion &q : dialog.questions())
            list.append(q.Text);
        return list;
    }

    TLoadOptions options;
    TLogLoader loader;
    QString old;
};

TEST(GigabyteLimit, RoundsHalvesToEvenBeforeComparing)
{
    struct Case
    {
        std::int64_t bytes;
        std::int32_t limit;
        bool exceeds;
    };
    const Case cases[] = {
        {4'500'000'000, 4, false}, {4'500'000'001, 4, true},  {4'600'000'000, 4, true}, {4'499'999'999, 4, false},
        {3'500'000'000, 4, false}, {5'500'000'000, 5, true},  {1'500'000'000, 1, true}, {500'000'000, 0, false},
        {0, 0, false},             {4'000'000'000, 4, false}, {6'000'000'000, 4, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExceedsGigabyteLimit(c.bytes, c.limit), c.exceeds) << c.bytes << " bytes, limit " << c.limit;
}

TEST_F(LogLoaderTest, SizeQuestionComesOnlyAboveTheRoundedLimit)
{
    showOld();
    // Both files start with a byte the text test flags, so the first question shows whether the
    // size question came, and Cancel stops before anything is mapped.
    const QString atLimit = sparse("at.log", 4'500'000'000, "\xE4\n");
    const QString above = sparse("above.log", 4'500'000'001, "\xE4\n");
    ScriptedMsgDialog dialog;
    dialog.answer(No).answer(Yes).answer(No);
    EXPECT_EQ(loader.OpenLogFile(atLimit, false, options).Outcome, TLoadOutcome::Declined);
    EXPECT_EQ(loader.OpenLogFile(above, false, options).Outcome, TLoadOutcome::Declined);
    EXPECT_EQ(texts(dialog), QStringList({QStringLiteral("Perhaps not a text-file - loading anyway?"),
                                          QStringLiteral("File-size exceeds the configured max. FileSize - anyway loading"),
                                          QStringLiteral("Perhaps not a text-file - loading anyway?")}));
    EXPECT_EQ(dialog.questions()[1].DlgType, 0);
    EXPECT_EQ(dialog.questions()[1].Caption1, QStringLiteral("Yes"));
    EXPECT_EQ(dialog.questions()[1].Caption2, QStringLiteral("Cancel"));
    EXPECT_EQ(dialog.questions()[1].FocusButton, 1);
    expectOldShown(); // a declined load keeps the shown file's name too
}

TEST_F(LogLoaderTest, TextTestLooksAtTheFirstThousandBytesOnly)
{
    struct Case
    {
        int at;
        QByteArray bytes;
        bool asks;
    };
    const QByteArray umlaut = "\xC3\xA4"; // in UTF-8
    for (const Case &c : {Case{0, umlaut, true}, Case{999, umlaut, true}, Case{1000, umlaut, false},
                          Case{500, "\x80", true}, Case{500, "\x7F", false}}) {
        QByteArray bytes(2000, 'a');
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        const QString path = write(QStringLiteral("head%1_%2.log").arg(c.at).arg(c.bytes.toHex()), bytes);
        std::optional<TTextFileProbe> probe = IsLikelyTextFile(path);
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->LikelyText, !c.asks) << c.at;
        EXPECT_EQ(probe->Size, 2000);

        ScriptedMsgDialog dialog;
        if (c.asks)
            dialog.answer(Yes);
        EXPECT_EQ(loader.LoadFileIntoTextList(path, options).Outcome, TLoadOutcome::Loaded) << c.at;
        EXPECT_EQ(LineRecords.size(), 1u);
    }
    // NUL and other control bytes are text.
    EXPECT_TRUE(IsLikelyTextFile(write("ctrl.log", QByteArray("a\0\x01\x7F\tb", 6)))->LikelyText);
}

TEST_F(LogLoaderTest, LineQuestionComesAboveTheLimitAndCancelLeavesNoStore)
{
    options.Limits.MaxLines = 1;
    const QString atLimit = write("million.log", QByteArray(1'000'000, '\n'));
    const QString above = write("million1.log", QByteArray(1'000'001, '\n'));

    TLoadResult result = loader.OpenLogFile(atLimit, false, options);
    EXPECT_EQ(result.Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(result.Rows, 1'000'000);

    ScriptedMsgDialog dialog;
    dialog.answer(No);
    result = loader.OpenLogFile(above, false, options);
    EXPECT_EQ(texts(dialog), QStringList(QStringLiteral("Line counter exceeds the configured max. Lines - anyway loading?")));
    EXPECT_EQ(result.Outcome, TLoadOutcome::LinesRefused);
    EXPECT_TRUE(result.ViewReplaced());
    EXPECT_EQ(result.Rows, 0);
    EXPECT_EQ(TextList, nullptr);
    EXPECT_TRUE(LineRecords.empty());

    dialog.answer(Yes);
    EXPECT_EQ(loader.LoadFileIntoTextList(above, options).Rows, 1'000'001);
}

TEST_F(LogLoaderTest, LineQuestionIsAskedBeforeTheIndexTakesMemory)
{
    // Empty lines cost the most index and records per byte of file.
    options.Limits.MaxLines = 1;
    const QString path = write("empty lines.log", QByteArray(3'000'000, '\n'));
    struct Seen
    {
        std::int64_t count = -1;
        std::size_t indexBytes = 1, records = 1;
    } seen;
    std::int32_t answer = No;
    TLogLoader::Hooks hooks;
    hooks.Ask = [&](const MsgDialogQuestion &question) {
        EXPECT_EQ(question.Text, "Line counter exceeds the configured max. Lines - anyway loading?");
        if (TextList && TextList->ChunkMap(1))
            seen = {TextList->Count(), TextList->ChunkMap(1)->indexBytes(), LineRecords.capacity()};
        return answer;
    };
    TLogLoader asking(hooks);

    EXPECT_EQ(asking.LoadFileIntoTextList(path, options).Outcome, TLoadOutcome::LinesRefused);
    EXPECT_EQ(seen.count, 3'000'000);
    EXPECT_EQ(seen.indexBytes, 0u);
    EXPECT_EQ(seen.records, 0u);

    answer = Yes;
    seen = {};
    const TLoadResult result = asking.LoadFileIntoTextList(path, options);
    EXPECT_EQ(result.Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(seen.count, 3'000'000);
    EXPECT_EQ(seen.indexBytes, 0u);
    ASSERT_EQ(result.Rows, 3'000'000);
    EXPECT_EQ(TextList->ChunkMap(1)->indexBytes(), 3'000'000u * 8);
    for (std::int32_t line : {0, 1, 1'499'999, 2'999'999}) {
        EXPECT_EQ(LineRecords[std::size_t(line)], (TStringObject{line, 0, 0, 0, 1})) << line;
        EXPECT_EQ(TextList->GetLine(line, 1), "") << line;
    }
}

TEST_F(LogLoaderTest, RecordsOneLinePerRowWithItsChunk)
{
    const QString path = write("three.log", "a\r\nb\nc");
    options.Utf8Dec = true;
    const TLoadResult result = loader.OpenLogFile(path, true, options);
    EXPECT_EQ(result.Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(result.ShownFile, path);
    EXPECT_EQ(result.Rows, 3);
    EXPECT_EQ(shownLines(), QList<QByteArray>({"a", "b", "c"}));
    EXPECT_EQ(LineRecords[2], (TStringObject{2, 0, 0, 0, 1}));
    EXPECT_EQ(LineRecords.capacity(), LineRecords.size()); // no slack beyond the 20 bytes a line
    EXPECT_TRUE(TextList->Utf8Dec());
    EXPECT_EQ(CurrentFileName, path);
    EXPECT_EQ(RecentFiles, QStringList(path));
}

TEST_F(LogLoaderTest, LinesOfNoActiveChunkReadAsChunkZero)
{
    TTextList store(write("one.log", "1\n2\n3\n"), TempFolder);
    store.Load();
    ASSERT_EQ(store.AddFile(write("two.log", "4\n5\n")).Status, TChunkAddResult::Added);
    store.SetAllActive(false);
    ASSERT_EQ(store.AddFile(write("three.log", "6\n")).Status, TChunkAddResult::Added); // numbered from 0 again

    TStringObjectArray records;
    BuildLineRecords(records, store, store.Count());
    ASSERT_EQ(records.size(), 6u);
    std::vector<std::int32_t> chunks;
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].iLine, std::int32_t(i));
        chunks.push_back(records[i].iChunk);
    }
    EXPECT_EQ(chunks, (std::vector<std::int32_t>{3, 0, 0, 0, 0, 0}));

    store.SetAllActive(true);
    BuildLineRecords(records, store, store.Count());
    chunks.clear();
    for (const TStringObject &r : records)
        chunks.push_back(r.iChunk);
    EXPECT_EQ(chunks, (std::vector<std::int32_t>{1, 1, 1, 2, 2, 3}));
}

TEST_F(LogLoaderTest, EmptyFileLoadsWithoutQuestions)
{
    const TLoadResult result = loader.OpenLogFile(write("empty.log", {}), false, options);
    EXPECT_EQ(result.Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(result.Rows, 0);
    ASSERT_NE(TextList, nullptr);
    EXPECT_TRUE(TextList->Active());
}

TEST_F(LogLoaderTest, ReloadQuestionOnlyForTheExactPathAndAfterTheRecentList)
{
    showOld();
    const QString upper = logs.filePath("OLD.log");
    write("OLD.log", "other\n");
    RecentFiles = QStringList{QStringLiteral("/elsewhere/a.log")};

    ScriptedMsgDialog dialog;
    dialog.answer(No);
    EXPECT_EQ(loader.OpenLogFile(old, true, options).Outcome, TLoadOutcome::Declined);
    ASSERT_EQ(dialog.questions().size(), 1u);
    EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral("File already loaded - do you want to reload?"));
    EXPECT_EQ(dialog.questions()[0].DlgType, 3);
    EXPECT_EQ(dialog.questions()[0].Caption2, QStringLiteral("No"));
    EXPECT_EQ(RecentFiles.first(), old);
    expectOldShown();

    EXPECT_EQ(loader.OpenLogFile(upper, false, options).Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(CurrentFileName, upper);

    dialog.answer(Yes);
    EXPECT_EQ(loader.OpenLogFile(upper, false, options).Outcome, TLoadOutcome::Loaded);
}

TEST_F(LogLoaderTest, UnreadableFileGoesToTheErrorBoxAndKeepsTheView)
{
    showOld();
    const TLoadResult result = loader.OpenLogFile(logs.filePath("missing.log"), false, options);
    EXPECT_EQ(result.Outcome, TLoadOutcome::ProbeFailed);
    EXPECT_FALSE(result.ViewReplaced());
    EXPECT_TRUE(result.Error.contains(QStringLiteral("missing.log"))) << result.Error.toStdString();
    expectOldShown();
}

TEST_F(LogLoaderTest, FifosAndFoldersGoToTheErrorBoxWithoutBlocking)
{
    showOld();
    const QString fifo = logs.filePath("pipe.log");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case
    {
        QString path;
        QString says;
    };
    for (const Case &c : {Case{fifo, "File could not be opened"}, Case{logs.path(), "It is a directory"}}) {
        // Reading a FIFO waits for a writer: a probe that opens one first hangs here, so a
        // writer is let in after a while to end the wait and fail the test instead.
        auto probed = std::async(std::launch::async, [&] { return IsLikelyTextFile(c.path).has_value(); });
        if (probed.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "the probe blocked on " << c.path.toStdString();
            const int writer = ::open(QFile::encodeName(c.path).constData(), O_WRONLY | O_NONBLOCK);
            probed.wait();
            ::close(writer);
            continue;
        }
        EXPECT_FALSE(probed.get());
        const TLoadResult result = loader.OpenLogFile(c.path, false, options);
        EXPECT_EQ(result.Outcome, TLoadOutcome::ProbeFailed);
        EXPECT_EQ(result.Error, c.path + ": " + c.says);
        expectOldShown();
    }
}

TEST_F(LogLoaderTest, DroppedFilesOpenTheFirstWithOneWarning)
{
    showOld();
    const QString first = write("first.log", "1\n2\n3\n");
    ScriptedMsgDialog dialog;
    dialog.answer(Yes);
    const TLoadResult result = loader.OpenDroppedFiles({first, old, old}, options);
    EXPECT_EQ(texts(dialog), QStringList(QStringLiteral("Only one file will be opened")));
    EXPECT_EQ(result.Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(result.Rows, 3);
    EXPECT_EQ(CurrentFileName, first);
    EXPECT_EQ(RecentFiles, QStringList(first));

    // A dropped file is not asked about even when it is the one shown.
    EXPECT_EQ(loader.OpenDroppedFiles({first}, options).Outcome, TLoadOutcome::Loaded);

    dialog.answer(Yes);
    EXPECT_EQ(loader.OpenDroppedFiles({logs.filePath("gone.log")}, options).Outcome, TLoadOutcome::Declined);
    EXPECT_EQ(dialog.questions().back().Text, QStringLiteral("File could not be opened"));
    EXPECT_EQ(dialog.questions().back().DlgType, 1);
    EXPECT_EQ(CurrentFileName, first);
    EXPECT_EQ(loader.OpenDroppedFiles({}, options).Outcome, TLoadOutcome::Declined);
}

TEST_F(LogLoaderTest, NoSecondLoadStartsWhileTheFirstLetsEventsRun)
{
    const QString other = write("other.log", "x\n");
    std::vector<TLoadOutcome> nested;
    TLogLoader reentrant({.LetEventsRun = [&] {
        nested.push_back(reentrant.OpenLogFile(other, true, options).Outcome);
        nested.push_back(reentrant.PasteText(QStringLiteral("p"), false, 0).Outcome);
        EXPECT_FALSE(reentrant.ConfirmReplaceContent(false, true));
    }});
    const QString path = write("outer.log", "1\n2\n");
    EXPECT_EQ(reentrant.OpenLogFile(path, false, options).Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(nested, (std::vector<TLoadOutcome>{TLoadOutcome::Busy, TLoadOutcome::Busy}));
    EXPECT_EQ(TextList->FileName(), path);
    EXPECT_TRUE(RecentFiles.isEmpty());
    EXPECT_FALSE(reentrant.Busy());
    EXPECT_EQ(reentrant.OpenLogFile(other, false, options).Outcome, TLoadOutcome::Loaded);
}

TEST_F(LogLoaderTest, ReleasingViewRunsWhileTheOldRecordsExist)
{
    std::vector<std::size_t> recordsSeen;
    TLogLoader watched({.ReleasingView = [&] { recordsSeen.push_back(LineRecords.size()); }});
    watched.OpenLogFile(write("a.log", "1\n2\n"), false, options);
    watched.OpenLogFile(write("b.log", "1\n"), false, options);
    EXPECT_EQ(recordsSeen, (std::vector<std::size_t>{0, 2}));
}

TEST_F(LogLoaderTest, PasteIntoAnEmptyViewAsksNothingAndWritesCrLfLines)
{
    const TLoadResult result = loader.PasteText(QStringLiteral("one\r\ntwo\nthree\rvier \u00e4"), false, 0);
    EXPECT_EQ(result.Outcome, TLoadOutcome::Loaded);
    EXPECT_TRUE(result.ShownFile.isEmpty());
    EXPECT_EQ(result.Rows, 4);
    ASSERT_NE(TextList, nullptr);
    const QFileInfo file(TextList->FileName());
    EXPECT_EQ(file.absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
    EXPECT_TRUE(file.fileName().endsWith(QStringLiteral(".txt")));
    EXPECT_EQ(contents(file.filePath()), QByteArray("one\r\ntwo\r\nthree\r\nvier \xC3\xA4\r\n"));
    EXPECT_FALSE(TextList->Utf8Dec());
    EXPECT_TRUE(CurrentFileName.isEmpty());
}

TEST_F(LogLoaderTest, PasteAddsToPastedTextOrReplacesIt)
{
    ASSERT_EQ(loader.PasteText(QStringLiteral("a\nb"), false, 0).Rows, 2);
    const QString firstFile = TextList->FileName();
    ScriptedMsgDialog dialog;
    dialog.answer(2); // Add
    QThread::msleep(2); // a new millisecond, so a new file name
    EXPECT_EQ(loader.PasteText(QStringLiteral("c\r\n"), true, 2).Rows, 3);
    EXPECT_EQ(texts(dialog), QStringList(QStringLiteral("Do you want to relpace or add the content from the Clipboard?")));
    EXPECT_EQ(dialog.questions()[0].Caption1, QStringLiteral("Replace"));
    EXPECT_EQ(dialog.questions()[0].Caption2, QStringLiteral("Add"));
    EXPECT_EQ(shownLines(), QList<QByteArray>({"a", "b", "c"}));
    EXPECT_NE(TextList->FileName(), firstFile);
    EXPECT_EQ(contents(TextList->FileName()), QByteArray("a\r\nb\r\nc\r\n"));

    dialog.answer(1); // Replace
    EXPECT_EQ(loader.PasteText(QStringLiteral("d"), true, 3).Rows, 1);
    EXPECT_EQ(shownLines(), QList<QByteArray>({"d"}));
}

TEST_F(LogLoaderTest, PasteOverALoadedLogAsksFirst)
{
    showOld();
    ScriptedMsgDialog dialog;
    dialog.answer(No);
    EXPECT_EQ(loader.PasteText(QStringLiteral("x"), false, 2).Outcome, TLoadOutcome::Declined);
    EXPECT_EQ(texts(dialog), QStringList(QStringLiteral("Do you want to paste the content from the Clipboard?")));
    expectOldShown();

    dialog.answer(Yes);
    const TLoadResult empty = loader.PasteText(QString(), false, 2); // the clipboard holds no text
    EXPECT_EQ(empty.Outcome, TLoadOutcome::Loaded);
    EXPECT_EQ(empty.Rows, 0);
    EXPECT_TRUE(CurrentFileName.isEmpty());
    EXPECT_EQ(contents(old), QByteArray("old 1\nold 2\n"));
}

TEST_F(LogLoaderTest, PasteThatCannotBeWrittenKeepsTheView)
{
    showOld();
    TempFolder = logs.filePath("no such folder") + QLatin1Char('/');
    ScriptedMsgDialog dialog;
    dialog.answer(Yes).answer(1);
    EXPECT_EQ(loader.PasteText(QStringLiteral("x"), false, 2).Outcome, TLoadOutcome::Declined);
    EXPECT_EQ(dialog.questions().back().Text, QStringLiteral("Clipboard could not be opened !"));
    expectOldShown();
}

TEST_F(LogLoaderTest, ReplacingTheContentEmptiesTheViewButNotTheFile)
{
    EXPECT_TRUE(loader.ConfirmReplaceContent(false, false)); // no store: no question
    showOld();
    ScriptedMsgDialog dialog;
    dialog.answer(No).answer(Yes).answer(Yes);
    EXPECT_FALSE(loader.ConfirmReplaceContent(false, false));
    expectOldShown();
    EXPECT_TRUE(loader.ConfirmReplaceContent(false, false));
    EXPECT_EQ(TextList, nullptr);
    EXPECT_TRUE(LineRecords.empty());
    EXPECT_TRUE(CurrentFileName.isEmpty());
    EXPECT_EQ(contents(old), QByteArray("old 1\nold 2\n"));

    showOld();
    EXPECT_TRUE(loader.ConfirmReplaceContent(true, false));
    EXPECT_EQ(texts(dialog), QStringList({QStringLiteral("Do you want to replace the current content?"),
                                          QStringLiteral("Do you want to replace the current content?"),
                                          QStringLiteral("The current loaded file will be replaced! Are you sure?")}));
    showOld();
    EXPECT_TRUE(loader.ConfirmReplaceContent(true, true)); // the main window closes: no question
    EXPECT_EQ(contents(old), QByteArray("old 1\nold 2\n"));
}

TEST_F(LogLoaderTest, ClearFileEmptiesItOnlyAfterYesAndOpensItAgain)
{
    EXPECT_FALSE(loader.ClearOpenedFile(options).StoreExisted);
    showOld();
    ScriptedMsgDialog dialog;
    dialog.answer(No);
    TClearFileResult result = loader.ClearOpenedFile(options);
    EXPECT_TRUE(result.StoreExisted);
    EXPECT_FALSE(result.ViewCleared);
    EXPECT_FALSE(result.Reopened);
    EXPECT_EQ(contents(old), QByteArray("old 1\nold 2\n"));
    expectOldShown();

    dialog.answer(Yes);
    result = loader.ClearOpenedFile(options);
    EXPECT_TRUE(result.ViewCleared);
    ASSERT_TRUE(result.Reopened);
    EXPECT_EQ(result.Reopened->Outcome, TLoadOutcome::Loaded); // no reload question
    EXPECT_EQ(result.Reopened->Rows, 0);
    EXPECT_EQ(QFileInfo(old).size(), 0);
    EXPECT_EQ(CurrentFileName, old);
    EXPECT_EQ(RecentFiles.first(), old);
    EXPECT_EQ(texts(dialog), QStringList(2, QStringLiteral("The current loaded file will be replaced! Are you sure?")));
}

TEST_F(LogLoaderTest, ClearFileThatCannotBeWrittenReopensItUnchanged)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    showOld();
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0444), 0);
    ScriptedMsgDialog dialog;
    dialog.answer(1).answer(Yes);
    const TClearFileResult result = loader.ClearOpenedFile(options);
    EXPECT_EQ(texts(dialog), QStringList({QStringLiteral("clear file not possible"),
                                          QStringLiteral("The current loaded file will be replaced! Are you sure?")}));
    EXPECT_EQ(dialog.questions()[0].DlgType, 2);
    ASSERT_TRUE(result.Reopened);
    EXPECT_EQ(result.Reopened->Rows, 2);
    EXPECT_EQ(contents(old), QByteArray("old 1\nold 2\n"));
}

} // namespace
