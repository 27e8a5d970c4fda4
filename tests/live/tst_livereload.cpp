// Following a growing log: what the file grew by comes into the store up to its last line end,
// the records grow by the new lines and the applied slots catch them.
#include "engine/clTextList.h"
#include "engine/livereload.h"
#include "engine/logloader.h"
#include "filters/growthscan.h"
#include "tests/filters/scanfixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

bool Append(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    return file.open(QIODevice::Append) && file.write(Bytes) == Bytes.size();
}

QByteArray Contents(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> ShownLines(const TTextList &Store, const TStringObjectArray &Records)
{
    QList<QByteArray> lines;
    for (const TStringObject &record : Records)
        lines << Store.GetLine(record.iLine, record.iChunk);
    return lines;
}

// The lines of a whole file by the store's line rules, worked out byte by byte: a line ends at
// CR, LF or CR LF; a byte-order mark before four bytes or more is skipped; a last line without
// its end counts, and an end as the last byte adds no empty line.
QList<QByteArray> LinesByTheRules(const QByteArray &Bytes)
{
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = Bytes.size() >= 4 && Bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0; i < Bytes.size(); ++i) {
        if (Bytes[i] != '\r' && Bytes[i] != '\n') {
            line += Bytes[i];
            continue;
        }
        lines << line;
        line.clear();
        if (Bytes[i] == '\r' && i + 1 < Bytes.size() && Bytes[i + 1] == '\n')
            ++i;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// The rows of Lines that a slot holds: case-blind, or negated.
TCardinalArray RowsHolding(const QList<QByteArray> &Lines, const QByteArray &Text, bool Negated = false)
{
    TCardinalArray rows;
    for (qsizetype i = 0; i < Lines.size(); ++i)
        if (Lines[i].toUpper().contains(Text.toUpper()) != Negated)
            rows.push_back(std::uint32_t(i));
    return rows;
}

// The main window's reload over the engine: the growth, the rows whose line comes again whole
// leave the results, the records, and the applied slots over the new lines.
TReloadGrowth FollowGrowth(ScanFixture &View, std::uint32_t Slots)
{
    const TReloadGrowth growth = TakeGrowth(*View.store);
    const std::int32_t firstNew = std::int32_t(View.records.size()) - growth.ReplacedRows;
    if (growth.ReplacedRows > 0)
        filters::ForgetReplacedLines(View.data(), firstNew, false);
    AppendLineRecords(View.records, *View.store, growth.FirstNewChunk);
    EXPECT_TRUE(filters::ScanGrownLines(View.data(), Slots, firstNew));
    return growth;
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
    TReloadGrowth Reload(std::uint32_t Slots = 0) { return FollowGrowth(fixture, Slots); }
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
    EXPECT_EQ(ShownLines(store(), records()), (QList<QByteArray>{"firs", ""})) << "the bytes that went read as nothing";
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

// The view after the first load and every reload holds the lines of the whole file by the line
// rules, however the writes cut them: a line cut at the first load is shown and then replaced by
// the whole line, never followed by its rest, and each slot holds every line once.
TEST_F(LiveReloadTest, FollowedLogHoldsTheLinesOfTheWholeFile)
{
    struct Case
    {
        const char *name;
        QByteArray firstLoad;
        std::vector<QByteArray> writes; // each followed by a reload
    };
    const Case cases[] = {
        {"split inside a line at the first load", "a1 first\nx1 ALP", {"HA7 second\n", "b2 ALPHA7\n"}},
        {"only an unfinished line at the first load", "x1 AL", {"PH", "A7 done\n"}},
        {"unfinished line behind a byte-order mark", "\xEF\xBB\xBFx1 ALP", {"HA7\n"}},
        {"growth of a file that begins with a byte-order mark", "\xEF\xBB\xBFa1\n", {"b2 ALPHA7\n"}},
        {"split between CR and LF at the first load", "a1 ALPHA7\r", {"\nb2\r\n"}},
        {"split between CR and LF in reloads", "a1\n", {"b2 ALPHA7\r", "\n", "c3\r", "\nd4\r\n"}},
        {"lone CR lines", "start\n", {"prog 10%\rprog 50%\rALPHA7 done\n", "p1\rp2\r\rend\n"}},
        {"lone CR lines before an unfinished one", "start\n", {"prog 10%\rprog 50%\rALPHA7 run", "ning\r", "x\n"}},
        {"CR as the last byte", "s\n", {"x ALPHA7\r"}},
        {"CR as the last byte, then a lone CR line", "s\r", {"ALPHA7\r", "y\n"}},
        {"LF CR is two line ends", "a\n\r", {"\nb ALPHA7\n"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fixture.filterResult.clear();
        Open(c.firstLoad);
        fixture.slotTable[1] = slotWith("alp");
        fixture.slotTable[2] = slotWith("alpha7", false, true);
        const std::uint32_t applied = SlotMaskBit(1) | SlotMaskBit(2);
        ASSERT_TRUE(filters::FilterScans(fixture.data()).ScanFilterModeSlots(applied, 0));
        EXPECT_EQ(ShownLines(store(), records()), LinesByTheRules(c.firstLoad)) << "the first load shows every line";
        for (const QByteArray &write : c.writes) {
            ASSERT_TRUE(Append(path, write));
            ASSERT_NE(Reload(applied).Status, TReloadGrowth::Failed);
            // Every line that a later byte shows to be ended is in the view at once.
            const QByteArray file = Contents(path);
            const qsizetype ended = std::max(file.lastIndexOf('\n', file.size() - 2), file.lastIndexOf('\r', file.size() - 2));
            const QList<QByteArray> endedLines = LinesByTheRules(file.left(ended + 1));
            EXPECT_EQ(ShownLines(store(), records()).mid(0, endedLines.size()), endedLines) << write.toStdString();
        }
        const QList<QByteArray> expected = LinesByTheRules(Contents(path));
        EXPECT_EQ(ShownLines(store(), records()), expected);
        for (std::size_t i = 0; i < records().size(); ++i)
            EXPECT_EQ(records()[i].iLine, std::int32_t(i));
        const TCardinalArray holding = RowsHolding(expected, "alp"), missing = RowsHolding(expected, "alpha7", true);
        TCardinalArray either;
        std::set_union(holding.begin(), holding.end(), missing.begin(), missing.end(), std::back_inserter(either));
        EXPECT_EQ(fixture.filterResult, either);
        EXPECT_EQ(fixture.slotTable[1].iCount, std::int32_t(holding.size()));
        EXPECT_EQ(fixture.slotTable[2].iCount, std::int32_t(missing.size()));
    }
}

TEST_F(LiveReloadTest, UnfinishedLineOfTheFirstLoadIsReplacedAfterBreakToo)
{
    Open("a\nb unfin");
    store().SetAllActive(false);
    ClearLineRecords(records());
    ASSERT_TRUE(Append(path, "ished\nc\n"));
    EXPECT_EQ(Reload().ReplacedRows, 0) << "the hidden line had no row";
    EXPECT_EQ(ShownLines(store(), records()), (QList<QByteArray>{"b unfinished", "c"}));
    store().SetAllActive(true);
    BuildLineRecords(records(), store(), store().ActiveLineCount());
    EXPECT_EQ(ShownLines(store(), records()), LinesByTheRules(Contents(path)));
}

TEST_F(LiveReloadTest, ReplacedRowGetsANewRecordAndKeepsItsAreaMark)
{
    Open("a\nb un");
    records()[1].iShowBits |= AreaMarkMaskBit | SlotMaskBit(4) | ContextAfterMaskBit;
    records()[1].iMatchBits |= SlotMaskBit(4);
    records()[1].iResultPos = 7;
    ASSERT_TRUE(Append(path, "finished\nc\n"));
    EXPECT_EQ(Reload().ReplacedRows, 1);
    ASSERT_EQ(records().size(), 3u);
    EXPECT_EQ(records()[1], (TStringObject{1, 0, 0, AreaMarkMaskBit, 2}));
    EXPECT_EQ(records()[2], (TStringObject{2, 0, 0, 0, 2}));
    EXPECT_EQ(ShownLines(store(), records()), (QList<QByteArray>{"a", "b unfinished", "c"}));
}

// In search-result mode the replaced row leaves both lists and the counts over them; the scan
// when the mode ends finds the whole line once.
TEST_F(LiveReloadTest, RowReplacedInSearchModeIsForgottenAndScannedWhenTheModeEnds)
{
    Open("a ALP\nb ALP");
    fixture.slotTable[1] = slotWith("alp");
    fixture.slotTable[1].bActive = true;
    fixture.slotTable[2] = slotWith("b");
    filters::FilterScans scans(fixture.data());
    ASSERT_TRUE(scans.ScanFilterMode(1, true, 0));
    bool hasContext = false;
    scans.SwitchSearchResultMode(true, SlotMaskBit(1), hasContext);
    scans.ScanSearchMode(2, true, SlotMaskBit(1));
    ASSERT_EQ(fixture.searchResult, TCardinalArray{1});
    ASSERT_EQ(fixture.slotTable[2].iCount, 1);

    ASSERT_TRUE(Append(path, "HA7 b\n"));
    const TReloadGrowth growth = TakeGrowth(store());
    ASSERT_EQ(growth.ReplacedRows, 1);
    filters::ForgetReplacedLines(fixture.data(), 1, true);
    AppendLineRecords(records(), store(), growth.FirstNewChunk);
    EXPECT_TRUE(fixture.searchResult.empty());
    EXPECT_EQ(fixture.filterResult, TCardinalArray{0});
    EXPECT_EQ(fixture.slotTable[2].iCount, 0) << "counted over the search result";
    EXPECT_EQ(fixture.slotTable[1].iCount, 1) << "frozen: counted over the filter result";
    EXPECT_EQ(records()[1], (TStringObject{1, 0, 0, 0, 2}));

    scans.SwitchSearchResultMode(false, SlotMaskBit(1) | SlotMaskBit(2), hasContext);
    ASSERT_TRUE(filters::ScanGrownLines(fixture.data(), SlotMaskBit(1), 1));
    EXPECT_EQ(fixture.filterResult, (TCardinalArray{0, 1}));
    EXPECT_EQ(fixture.slotTable[1].iCount, 2);
    EXPECT_EQ(ShownLines(store(), records()), LinesByTheRules(Contents(path)));
}

// A writer process appends lines while the view, opened on a file that ends inside a line,
// reloads every few milliseconds; its writes end inside lines and right after CRs. Afterwards the
// view and a slot's hits are those of the whole file by the line rules.
TEST(LiveReloadWriter, ViewFollowsWritesCutInsideLinesAndLineEnds)
{
    constexpr int Rate = 5000, Seconds = 2;
    for (const char *ending : {"lf", "crlf", "cr"}) {
        SCOPED_TRACE(ending);
        ScanFixture view({"row 00000000 pl"});
        const QString path = view.folder.filePath("log0.txt");
        view.slotTable[1] = slotWith("seventh");
        ASSERT_TRUE(filters::FilterScans(view.data()).ScanFilterMode(1, true, 0));
        QProcess writer;
        writer.start(QStringLiteral(LINE_WRITER), {path, QString::number(Rate), QString::number(Seconds), ending, "ain"});
        ASSERT_TRUE(writer.waitForStarted());
        int waited = 0, endedInCr = 0; // reloads that left an unfinished line, or ended after a CR
        const auto reload = [&] {
            const TReloadGrowth growth = FollowGrowth(view, SlotMaskBit(1));
            ASSERT_NE(growth.Status, TReloadGrowth::Failed) << growth.Error.toStdString();
            ASSERT_NE(growth.Status, TReloadGrowth::Shrunk);
            const QByteArray loaded = Contents(path).left(view.store->FileSize());
            waited += QFileInfo(path).size() > view.store->FileSize();
            endedInCr += loaded.endsWith('\r');
        };
        while (writer.state() != QProcess::NotRunning) {
            reload();
            writer.waitForFinished(7);
        }
        ASSERT_EQ(writer.exitCode(), 0);
        reload();
        const QList<QByteArray> expected = LinesByTheRules(Contents(path));
        ASSERT_EQ(expected.size(), Rate * Seconds + 1);
        ASSERT_EQ(view.records.size(), std::size_t(expected.size()));
        EXPECT_EQ(ShownLines(*view.store, view.records), expected);
        EXPECT_EQ(view.filterResult, RowsHolding(expected, "seventh"));
        EXPECT_EQ(view.slotTable[1].iCount, Rate * Seconds / 7);
        EXPECT_GT(waited, 0) << "no reload met an unfinished line";
        if (std::strcmp(ending, "lf") != 0) {
            EXPECT_GT(endedInCr, 0) << "no reload ended right after a CR";
        }
    }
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
        const TReloadGrowth growth = FollowGrowth(view, SlotMaskBit(1));
        ASSERT_NE(growth.Status, TReloadGrowth::Failed) << growth.Error.toStdString();
        ASSERT_NE(growth.Status, TReloadGrowth::Shrunk);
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
