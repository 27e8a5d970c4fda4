// Following a growing log: what the file grew by comes into the store up to its last line end,
// the records grow by the new lines and the applied slots catch them.
#include "core/engine/clTextList.h"
#include "core/engine/livereload.h"
#include "core/engine/logloader.h"
#include "filters/growthscan.h"
#include "tests/filters/scanfixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

bool Append(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    return file.open(QIODevice::Append) && file.write(Bytes) == Bytes.size();
}

QList<QByteArray> ShownLines(const TTextList &Store, const TStringObjectArray &Records)
{
    QList<QByteArray> lines;
    for (const TStringObject &record : Records)
        lines << Store.GetLine(record.iLine, record.iChunk);
    return lines;
}

class LiveReloadTest : public ::testing::Test
{
protected:
    void Open(const QByteArray &Text)
    {
        path = fixture.folder.filePath("log0.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
        file.close();
        fixture.store = std::make_unique<TTextList>(path, fixture.folder.path());
        fixture.store->Load();
        BuildLineRecords(fixture.records, *fixture.store, fixture.store->Count());
    }
    // Reload as the main window does: growth, records, applied slots over the new lines.
    TReloadGrowth Reload(std::uint32_t Slots = 0)
    {
        const std::int32_t firstNew = std::int32_t(fixture.records.size());
        const TReloadGrowth growth = TakeGrowth(*fixture.store);
        AppendLineRecords(fixture.records, *fixture.store, growth.FirstNewChunk);
        EXPECT_TRUE(filters::ScanGrownLines(fixture.data(), Slots, firstNew));
        return growth;
    }
    TStringObjectArray &records() { return fixture.records; }
    TTextList &store() { return *fixture.store; }

    ScanFixture fixture{{QByteArray()}};
    QString path;
};

TEST_F(LiveReloadTest, GrowthIsTakenUpToTheLastLineEndAndTheRestWaits)
{
    Open("a\nb\n");
    ASSERT_TRUE(Append(path, "c\nd"));
    TReloadGrowth growth = Reload();
    EXPECT_EQ(growth.Status, TReloadGrowth::Added);
    EXPECT_EQ(growth.Lines, 1);
    EXPECT_EQ(ShownLines(store(), records()), (QList<QByteArray>{"a", "b", "c"}));
    EXPECT_EQ(Reload().Status, TReloadGrowth::NoGrowth) << "an unfinished line alone is no growth";
    ASSERT_TRUE(Append(path, "x\ne\n"));
    growth = Reload();
    EXPECT_EQ(growth.Lines, 2);
    EXPECT_EQ(ShownLines(store(), records()), (QList<QByteArray>{"a", "b", "c", "dx", "e"}));
    for (std::size_t i = 0; i < records().size(); ++i)
        EXPECT_EQ(records()[i].iLine, std::int32_t(i));
}

TEST_F(LiveReloadTest, NoGrowthChangesNothing)
{
    Open("a\nb\n");
    const std::int32_t chunks = store().NoOfFiles();
    const TStringObjectArray before = records();
    EXPECT_EQ(Reload(SlotMaskBit(1)).Status, TReloadGrowth::NoGrowth);
    EXPECT_EQ(store().NoOfFiles(), chunks);
    EXPECT_EQ(records(), before);
}

TEST_F(LiveReloadTest, ShrunkOrMultiFileStoreIsToldAndNotRead)
{
    Open("first line\nsecond line\n");
    ASSERT_TRUE(QFile::resize(path, 4));
    const TReloadGrowth shrunk = Reload();
    EXPECT_EQ(shrunk.Status, TReloadGrowth::Shrunk);
    EXPECT_FALSE(GrowthProblemText(shrunk, path).isEmpty());
    EXPECT_EQ(records().size(), 2u);
    EXPECT_NO_FATAL_FAILURE(ShownLines(store(), records())); // the mapped bytes that went read as empty
    store().SetMultiFiles(true);
    ASSERT_TRUE(Append(path, "more\n"));
    EXPECT_EQ(Reload().Status, TReloadGrowth::MultiFile);
}

TEST_F(LiveReloadTest, RotatedFileReplacedByALargerOneIsTold)
{
    Open("old one\nold two\n");
    ASSERT_TRUE(QFile::rename(path, path + ".1"));
    QFile fresh(path);
    ASSERT_TRUE(fresh.open(QIODevice::WriteOnly));
    fresh.write("new first line\nnew second line\nnew third\n");
    fresh.close();
    EXPECT_EQ(Reload().Status, TReloadGrowth::Shrunk);
    EXPECT_EQ(ShownLines(store(), records()), (QList<QByteArray>{"old one", "old two"}));
}

TEST_F(LiveReloadTest, GrowthOf150MegabytesComesAsSeveralChunks)
{
    Open("start\n");
    const QByteArray line = QByteArray(99, 'x') + '\n';
    QByteArray block;
    for (int i = 0; i < 10000; ++i)
        block += line;
    for (int i = 0; i < 150; ++i) // 150,000,000 bytes
        ASSERT_TRUE(Append(path, block));
    const TReloadGrowth growth = Reload();
    EXPECT_EQ(growth.Status, TReloadGrowth::Added);
    EXPECT_EQ(growth.Chunks, 3);
    EXPECT_EQ(growth.Lines, 1500000);
    EXPECT_EQ(records().size(), 1500001u);
    EXPECT_EQ(store().GetLine(records().back().iLine, records().back().iChunk), line.chopped(1));
    EXPECT_EQ(store().FileSize(), QFileInfo(path).size());
}

TEST_F(LiveReloadTest, AfterBreakOnlyNewLinesShowFromZeroAndJoinBringsAllBack)
{
    Open("a\nb\n");
    store().SetAllActive(false);
    ClearLineRecords(records());
    ASSERT_TRUE(Append(path, "c\nd\n"));
    Reload();
    EXPECT_EQ(ShownLines(store(), records()), (QList<QByteArray>{"c", "d"}));
    EXPECT_EQ(records()[0].iLine, 0);
    store().SetAllActive(true);
    BuildLineRecords(records(), store(), store().ActiveLineCount());
    EXPECT_EQ(ShownLines(store(), records()), (QList<QByteArray>{"a", "b", "c", "d"}));
}

TEST_F(LiveReloadTest, AppliedSlotCatchesExactlyTheMatchingNewLine)
{
    Open("alpha\nbeta\n");
    fixture.slotTable[2] = slotWith("needle");
    ASSERT_TRUE(filters::FilterScans(fixture.data()).ScanFilterMode(2, true, 0));
    EXPECT_TRUE(fixture.filterResult.empty());
    ASSERT_TRUE(Append(path, "one\nwith needle\nthree\n"));
    Reload(SlotMaskBit(2));
    EXPECT_EQ(records().size(), 5u);
    ASSERT_EQ(fixture.filterResult.size(), 1u);
    EXPECT_EQ(fixture.filterResult[0], 3u);
    EXPECT_EQ(records()[3].iResultPos, 0);
    EXPECT_TRUE(records()[3].iShowBits & SlotMaskBit(2));
    EXPECT_EQ(fixture.slotTable[2].iCount, 1);
}

// A writer process appends 10,000 lines a second for 30 seconds, in writes that end inside a
// line, while the view reloads every 100 ms with a slot applied.
TEST(LiveReloadWriter, ViewHoldsExactlyTheFileAndTheResultOfAFreshScan)
{
    constexpr int Rate = 10000, Seconds = 30;
    ScanFixture view({"row 00000000 plain\n"});
    const QString path = view.folder.filePath("log0.txt");
    view.slotTable[1] = slotWith("seventh");
    ASSERT_TRUE(filters::FilterScans(view.data()).ScanFilterMode(1, true, 0));
    QProcess writer;
    writer.start(QStringLiteral(LINE_WRITER), {path, QString::number(Rate), QString::number(Seconds)});
    ASSERT_TRUE(writer.waitForStarted());
    int reloads = 0;
    qint64 slowest = 0;
    const auto reload = [&] {
        QElapsedTimer timer;
        timer.start();
        const std::int32_t firstNew = std::int32_t(view.records.size());
        const TReloadGrowth growth = TakeGrowth(*view.store);
        ASSERT_NE(growth.Status, TReloadGrowth::Failed) << growth.Error.toStdString();
        ASSERT_NE(growth.Status, TReloadGrowth::Shrunk);
        AppendLineRecords(view.records, *view.store, growth.FirstNewChunk);
        ASSERT_TRUE(filters::ScanGrownLines(view.data(), SlotMaskBit(1), firstNew));
        slowest = std::max(slowest, timer.elapsed());
        ++reloads;
    };
    while (writer.state() != QProcess::NotRunning) {
        reload();
        writer.waitForFinished(100);
    }
    ASSERT_EQ(writer.exitCode(), 0);
    reload();
    const std::size_t expected = std::size_t(Rate) * Seconds + 1;
    ASSERT_EQ(view.records.size(), expected);
    for (std::size_t i = 0; i < expected; ++i) {
        const TStringObject &record = view.records[i];
        const QByteArray line = view.store->GetLine(record.iLine, record.iChunk);
        ASSERT_EQ(line.left(12), QStringLiteral("row %1").arg(i, 8, 10, QLatin1Char('0')).toLatin1()) << i;
    }
    ScanFixture fresh({QByteArray()});
    fresh.store = std::make_unique<TTextList>(path, fresh.folder.path());
    fresh.store->Load();
    BuildLineRecords(fresh.records, *fresh.store, fresh.store->Count());
    fresh.slotTable[1] = slotWith("seventh");
    ASSERT_TRUE(filters::FilterScans(fresh.data()).ScanFilterMode(1, true, 0));
    EXPECT_EQ(view.filterResult, fresh.filterResult);
    EXPECT_EQ(view.slotTable[1].iCount, fresh.slotTable[1].iCount);
    EXPECT_EQ(view.filterResult.size(), std::size_t(Rate) * Seconds / 7);
    RecordProperty("reloads", reloads);
    RecordProperty("slowest_ms", int(slowest));
    std::printf("reloads %d, slowest %lld ms, chunks %d\n", reloads, (long long)slowest, view.store->NoOfFiles());
}

} // namespace
