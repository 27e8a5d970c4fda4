#include "engine/clTextList.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Lines = std::vector<QByteArray>;

class TextListTest : public testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = logs.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
    static void append(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Grows or shrinks the file without writing its bytes: the new part is a hole.
    static void resize(const QString &path, qint64 size) { ASSERT_TRUE(QFile(path).resize(size)); }

    std::unique_ptr<TTextList> load(const QString &path)
    {
        auto list = std::make_unique<TTextList>(path, temp.path());
        if (list->Active()) {
            EXPECT_TRUE(list->Load());
        }
        return list;
    }
    QString chunkFile(int k) const { return QDir(temp.path()).filePath(QStringLiteral("Corvana_%1").arg(k)); }

    QTemporaryDir logs;
    QTemporaryDir temp;
};

Lines linesOf(const TTextList &list, int chunk)
{
    Lines lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.GetLine(i, chunk));
    return lines;
}

TEST_F(TextListTest, LinesFollowTheLineRules)
{
    const struct
    {
        QByteArray bytes;
        Lines plain;
        Lines decoded; // with Utf8Dec; empty when the same as plain
    } cases[] = {
        {"", {}, {}},
        {"\r\n", {""}, {}},
        {"a\n\nb", {"a", "", "b"}, {}},
        {"a\n\rb", {"a", "", "b"}, {}},
        {"a\r\nb\rc\n", {"a", "b", "c"}, {}},
        {"a\r\r\nb\r", {"a", "", "b"}, {}},
        {"last line without end", {"last line without end"}, {}},
        {"\xEF\xBB\xBF" "first\nsecond", {"first", "second"}, {}},
        {"\xEF\xBB\xBF", {"\xEF\xBB\xBF"}, {"\xC3\xAF\xC2\xBB\xC2\xBF"}},
        {QByteArray("a\0b\x01\nc", 6), {QByteArray("a\0b\x01", 4), "c"}, {}},
        {"\xE4\n\x81\n\x80 \x8D\x8F\x90\x9D",
         {"\xE4", "\x81", "\x80 \x8D\x8F\x90\x9D"},
         {"\xC3\xA4", "\xC2\x81", "\xE2\x82\xAC \xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}},
    };
    for (const auto &c : cases) {
        const auto list = load(write("log.txt", c.bytes));
        ASSERT_TRUE(list->Active());
        ASSERT_EQ(list->Count(), std::int64_t(c.plain.size())) << c.bytes.toHex().toStdString();
        EXPECT_EQ(linesOf(*list, 1), c.plain) << c.bytes.toHex().toStdString();
        list->SetUtf8Dec(true);
        EXPECT_EQ(linesOf(*list, 1), c.decoded.empty() ? c.plain : c.decoded) << c.bytes.toHex().toStdString();
        EXPECT_EQ(list->GetLine(std::int32_t(list->Count()), 1), "");
    }
}

TEST_F(TextListTest, NumbersOutOfRangeGiveEmptyLines)
{
    const auto list = load(write("log.txt", "one\ntwo\n"));
    EXPECT_EQ(list->GetLine(1, 1), "two");
    EXPECT_TRUE(list->LineContains("TW", 1, 1));
    for (auto [line, chunk] : {std::pair{0, 0}, {0, 2}, {-1, 1}, {2, 1}, {0, -1}}) {
        EXPECT_EQ(list->GetLine(line, chunk), "") << line << "/" << chunk;
        EXPECT_FALSE(list->LineContains("O", line, chunk)) << line << "/" << chunk;
    }
    EXPECT_FALSE(list->LineContains("", 0, 1));
}

TEST_F(TextListTest, StoreOfMissingEmptyAndUnloadedFiles)
{
    const TTextList missing(logs.filePath("missing.txt"), temp.path());
    EXPECT_FALSE(missing.Active());
    EXPECT_EQ(missing.FileName(), "");
    EXPECT_EQ(missing.NoOfFiles(), 0);
    EXPECT_EQ(missing.Chunks(), -1);
    EXPECT_EQ(missing.GetLine(0, 1), "");

    const auto empty = load(write("empty.txt", {}));
    EXPECT_TRUE(empty->Active());
    EXPECT_EQ(empty->Count(), 0);
    EXPECT_EQ(empty->Chunks(), 1);
    EXPECT_EQ(empty->ChunkSize(), 50u);
    EXPECT_EQ(empty->GetLine(0, 1), "");
    EXPECT_TRUE(empty->LoadError().isEmpty());

    const TTextList unloaded(write("some.txt", "text\n"), temp.path());
    EXPECT_EQ(unloaded.FileSize(), 5);
    EXPECT_EQ(unloaded.Count(), 0);
    EXPECT_EQ(unloaded.GetLine(0, 1), "");
}

TEST_F(TextListTest, ChunksAreNumberedOnAndCopiedToTheTemporaryFolder)
{
    const QString opened = write("log.txt", "l0\nl1\n");
    auto list = load(opened);
    EXPECT_EQ(list->AddFile(write("second.txt", "s0\ns1\ns2")).Lines, 3);
    EXPECT_EQ(list->AddFile(write("third.txt", "t0")).Lines, 1);
    EXPECT_EQ(list->AddFile(logs.filePath("missing.txt")).Status, TChunkAddResult::NothingToAdd);
    EXPECT_EQ(list->AddFile(write("empty.txt", {})).Status, TChunkAddResult::NothingToAdd);
    EXPECT_EQ(list->NoOfFiles(), 3);
    EXPECT_EQ(list->Chunks(), 3);
    EXPECT_EQ(list->Count(), 6);
    EXPECT_EQ(list->GetLine(2, 2), "s0");
    EXPECT_EQ(list->GetLine(5, 3), "t0");
    EXPECT_EQ(list->GetLine(1, 2), "");
    EXPECT_TRUE(QFile::exists(chunkFile(2)));
    EXPECT_TRUE(QFile::exists(chunkFile(3)));
    EXPECT_EQ(QFileInfo(chunkFile(2)).size(), 8);

    // After a break, the next chunk numbers its lines from 0; joining renumbers all in order.
    list->SetAllActive(false);
    EXPECT_EQ(list->ActiveLineCount(), 0);
    EXPECT_FALSE(list->IsChunkActive(1));
    QBuffer buffer;
    buffer.setData("b0\nb1\n");
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    buffer.seek(3);
    EXPECT_EQ(list->AddChunk(&buffer).Lines, 2);
    EXPECT_EQ(list->GetLine(0, 4), "b0");
    EXPECT_EQ(list->ActiveLineCount(), 2);
    EXPECT_TRUE(list->IsChunkActive(4));
    EXPECT_EQ(list->Count(), 8);
    list->SetAllActive(true);
    EXPECT_EQ(list->ActiveLineCount(), 8);
    EXPECT_EQ(list->Count(), 8);
    EXPECT_EQ(list->GetLine(0, 1), "l0");
    EXPECT_EQ(list->GetLine(4, 2), "s2");
    EXPECT_EQ(list->GetLine(5, 3), "t0");
    EXPECT_EQ(list->GetLine(7, 4), "b1");
    EXPECT_EQ(list->ChunkLineCount(2), 3);
    EXPECT_EQ(list->ChunkLineCount(5), 0);

    list.reset();
    for (int k = 2; k <= 4; ++k)
        EXPECT_FALSE(QFile::exists(chunkFile(k))) << k;
    EXPECT_TRUE(QFile::exists(opened));
}

TEST_F(TextListTest, FailedChunkLeavesTheNumbersOfTheNextOne)
{
    auto list = std::make_unique<TTextList>(write("log.txt", "l0\nl1\n"), temp.filePath("not yet"));
    list->Load();
    const TChunkAddResult failed = list->AddFile(write("second.txt", "s0\n"));
    EXPECT_EQ(failed.Status, TChunkAddResult::Failed);
    EXPECT_FALSE(failed.Error.isEmpty());
    EXPECT_EQ(list->NoOfFiles(), 2);
    EXPECT_EQ(list->ChunkLineCount(2), 0);
    EXPECT_EQ(list->GetLine(2, 2), "");

    ASSERT_TRUE(QDir(temp.path()).mkdir("not yet"));
    EXPECT_EQ(list->AddFile(write("third.txt", "t0\nt1")).Lines, 2);
    EXPECT_EQ(list->GetLine(1, 1), "l1");
    EXPECT_EQ(list->GetLine(2, 3), "t0");
    EXPECT_EQ(list->GetLine(3, 3), "t1");
    EXPECT_EQ(list->ActiveLineCount(), 4);
}

TEST_F(TextListTest, GrowthOfTheOpenedFileBecomesAChunk)
{
    const QString path = write("log.txt", "a\nb\n");
    auto list = load(path);
    EXPECT_EQ(list->AppendGrowth().Status, TChunkAddResult::NothingToAdd);

    append(path, "c\nd");
    const TChunkAddResult grown = list->AppendGrowth();
    EXPECT_EQ(grown.Status, TChunkAddResult::Added);
    EXPECT_EQ(grown.Lines, 2);
    EXPECT_EQ(list->FileSize(), 7);
    EXPECT_EQ(list->GetLine(2, 2), "c");
    EXPECT_EQ(list->GetLine(3, 2), "d");

    // A shrunk file adds nothing, keeps FileSize, and shows in CurrentFileSize.
    resize(path, 3);
    EXPECT_EQ(list->AppendGrowth().Status, TChunkAddResult::NothingToAdd);
    EXPECT_EQ(list->FileSize(), 7);
    EXPECT_EQ(list->CurrentFileSize(), 3);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(list->CurrentFileSize(), std::nullopt);
    EXPECT_EQ(list->AppendGrowth().Status, TChunkAddResult::Failed);
}

// A line that the border between the loaded bytes and the growth cuts is still one line: an
// unfinished last line of the load comes again whole, and an LF after a loaded CR ends no line.
TEST_F(TextListTest, GrowthNeverTakesALineInHalves)
{
    const QString path = write("log.txt", "a\nb un");
    auto list = load(path);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->OpenLineBytes(), 4);
    EXPECT_EQ(list->FileSize(), 6);

    append(path, "finished\r");
    const TChunkAddResult whole = list->AppendGrowth();
    EXPECT_EQ(whole.Lines, 1);
    EXPECT_EQ(whole.ReplacedLines, 1);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->ChunkLineCount(1), 1);
    EXPECT_EQ(list->GetLine(1, 2), "b unfinished");
    EXPECT_EQ(list->OpenLineBytes(), 0);

    append(path, "\n");
    EXPECT_EQ(list->AppendGrowth().Status, TChunkAddResult::NothingToAdd);
    EXPECT_EQ(list->FileSize(), QFileInfo(path).size()) << "the LF of the pair is loaded";
    append(path, "\nc\n");
    EXPECT_EQ(list->AppendGrowth().Lines, 2);
    EXPECT_EQ(list->GetLine(2, 3), "");
    EXPECT_EQ(list->GetLine(3, 3), "c");
    EXPECT_EQ(list->ActiveLineCount(), 4);
}

TEST_F(TextListTest, AFurtherFileEndsTheUnfinishedLineForGood)
{
    auto list = load(write("one.txt", "a\nb un"));
    ASSERT_EQ(list->AddFile(write("two.txt", "c\n")).Lines, 1);
    EXPECT_EQ(list->OpenLineBytes(), 0);
    EXPECT_EQ(list->GetLine(1, 1), "b un");
    EXPECT_EQ(list->GetLine(2, 2), "c");
}

TEST_F(TextListTest, GrowthLimitIsAHundredMillionBytes)
{
    const struct
    {
        qint64 growth;
        TChunkAddResult::TStatus status;
    } cases[] = {{99'999'999, TChunkAddResult::Added}, {100'000'000, TChunkAddResult::GrowthRefused}};
    for (const auto &c : cases) {
        const QString path = write("log.txt", "a\n");
        auto list = load(path);
        resize(path, 2 + c.growth);
        const TChunkAddResult result = list->AppendGrowth();
        EXPECT_EQ(result.Status, c.status) << c.growth;
        if (c.status == TChunkAddResult::Added) {
            EXPECT_EQ(result.Lines, 1);
            EXPECT_EQ(list->FileSize(), 2 + c.growth);
            EXPECT_EQ(QFileInfo(chunkFile(2)).size(), c.growth);
        } else {
            EXPECT_EQ(list->FileSize(), 2);
            EXPECT_EQ(list->NoOfFiles(), 1);
            EXPECT_FALSE(QFile::exists(chunkFile(2)));
        }
    }
}

TEST_F(TextListTest, GrowthOfAThreeGigabyteFileHoldsOnlyTheNewBytes)
{
    const QString path = write("big.log", {});
    resize(path, 3LL << 30);
    TTextList list(path, temp.path());
    append(path, "012345\nab\n");
    EXPECT_EQ(list.AppendGrowth().Lines, 2);
    EXPECT_EQ(QFileInfo(chunkFile(2)).size(), 10);
    EXPECT_EQ(list.GetLine(0, 2), "012345");
    EXPECT_EQ(list.GetLine(1, 2), "ab");
    EXPECT_EQ(list.FileSize(), (3LL << 30) + 10);
}

TEST_F(TextListTest, LinesBeyondFourGigabytesAreRead)
{
    const QString path = write("huge.log", "first\n");
    resize(path, (4LL << 30) + 4096);
    append(path, "\nend of log\n");
    const auto list = load(path);
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->GetLine(0, 1), "first");
    EXPECT_EQ(list->GetLine(2, 1), "end of log");
    EXPECT_TRUE(list->LineContains("END OF", 2, 1));
}

} // namespace
