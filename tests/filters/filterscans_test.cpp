// Applying slots to the filter result and the search result, the jump, the recount, context
// lines and the text search, checked against line-by-line references on real line stores.
#include "scanfixture.h"

#include "filters/contextlines.h"
#include "filters/textsearch.h"

#include <random>

using namespace filters;

namespace {

// The filter-mode apply as a walk over every line that tests each line on its own.
void referenceApply(ScanFixture &f, TFilterSlots &table, TCardinalArray &result, int n, std::int32_t start)
{
    const std::uint32_t m = SlotMaskBit(n);
    TCardinalArray merged;
    for (const std::uint32_t line : result)
        if (line < std::uint32_t(start))
            merged.push_back(line);
    std::int32_t count = 0;
    for (std::size_t line = 0; line < merged.size(); ++line)
        count += (f.records[merged[line]].iShowBits & m) != 0;
    for (std::int64_t i = start; i < std::int64_t(f.records.size()); ++i) {
        TStringObject &r = f.records[std::size_t(i)];
        if ((r.iMatchBits & m) && (r.iShowBits & m)) {
            ++count;
            merged.push_back(std::uint32_t(i));
        } else if (f.referenceMatch(table[n], i)) {
            r.iMatchBits |= m;
            r.iShowBits |= m;
            ++count;
            merged.push_back(std::uint32_t(i));
        } else if (r.iShowBits != 0) {
            merged.push_back(std::uint32_t(i));
        }
    }
    table[n].iCount = count;
    if (!merged.empty()) {
        result = merged;
        for (std::size_t row = 0; row < result.size(); ++row)
            f.records[result[row]].iResultPos = std::int32_t(row);
    }
}

QByteArray numberedLog(int lines, const std::function<QByteArray(int)> &text)
{
    QByteArray log;
    for (int i = 0; i < lines; ++i)
        log += text(i) + "\n";
    return log;
}

TCardinalArray linesOf(std::initializer_list<std::uint32_t> lines)
{
    return lines;
}

// Lines 2 and 7 say "three", lines 5 and 7 say "one".
QByteArray tenLines()
{
    return numberedLog(10, [](int i) {
        QByteArray line = "line " + QByteArray::number(i);
        if (i == 2 || i == 7)
            line += " three";
        if (i == 5 || i == 7)
            line += " one";
        return line;
    });
}

TEST(ScanFilterMode, MergesSlotsAndRemovesOneWithoutTheOthersLines)
{
    ScanFixture f({tenLines()});
    f.slotTable[1] = slotWith("one");
    f.slotTable[3] = slotWith("three");
    FilterScans scans(f.data());
    ASSERT_TRUE(scans.ScanFilterMode(1, true, 0));
    ASSERT_TRUE(scans.ScanFilterMode(3, true, 0));
    EXPECT_EQ(f.filterResult, linesOf({2, 5, 7}));
    EXPECT_EQ(f.records[7].iShowBits, SlotMaskBit(1) | SlotMaskBit(3));
    EXPECT_EQ(f.slotTable[3].iCount, 2);
    for (std::size_t row = 0; row < f.filterResult.size(); ++row)
        EXPECT_EQ(f.records[f.filterResult[row]].iResultPos, std::int32_t(row));

    scans.RemoveSlotFromResult(1);
    EXPECT_EQ(f.filterResult, linesOf({2, 7}));
    EXPECT_EQ(f.records[7].iShowBits, SlotMaskBit(3));
    EXPECT_EQ(f.records[5].iMatchBits, SlotMaskBit(1)); // removal keeps the match bits
    EXPECT_EQ(f.slotTable[1].iCount, 0);
    EXPECT_EQ(f.records[7].iResultPos, 1);
}

TEST(ScanFilterMode, NoHitLeavesTheListAsItWas)
{
    ScanFixture f({tenLines()});
    f.slotTable[1] = slotWith("one");
    f.slotTable[12] = slotWith("twelve");
    FilterScans scans(f.data());
    ASSERT_TRUE(scans.ScanFilterMode(1, true, 0));
    ASSERT_TRUE(scans.ScanFilterMode(12, true, 0));
    EXPECT_EQ(f.filterResult, linesOf({5, 7}));
    EXPECT_EQ(f.slotTable[12].iCount, 0);
}

// Slots applied in turn, from line 0 or from a later start as after a live append, removed in
// between, give exactly what the line-by-line walk gives, whatever the pieces and threads;
// applying several at once gives the same as applying them one after the other.
TEST(ScanFilterMode, AgreesWithTheLineByLineWalk)
{
    std::mt19937 random(99);
    static const char *const words[] = {"alpha", "BETA", "gamma", "Delta", "x"};
    const auto line = [&](int) {
        QByteArray text;
        for (int w = int(random() % 4); w > 0; --w)
            text += QByteArray(words[random() % 5]) + (random() % 2 ? " " : "_");
        return text;
    };
    for (int round = 0; round < 8; ++round) {
        ScanFixture f({numberedLog(400 + int(random() % 400), line), numberedLog(int(random() % 300), line)});
        for (int n = 1; n <= 6; ++n) {
            f.slotTable[n] = slotWith(words[random() % 5], random() % 2, random() % 5 == 0);
            f.slotTable[n].bAddFilter = n % 2 == 0;
            f.slotTable[n].bAddFilterAnd = n % 4 == 0;
            f.slotTable[n].aAddFilter[1].sFilter = QString::fromLatin1(words[random() % 5]);
            f.slotTable[n].aAddFilter[2].sFilter = QString::fromLatin1(words[random() % 5]);
            f.slotTable[n].aAddFilter[2].bNot = true;
        }
        TStringObjectArray startRecords = f.records;
        TFilterSlots table = f.slotTable;
        TCardinalArray result;
        ScanControl control;
        control.threads = 1 + round % 4;
        control.pieceBytes = 500 + random() % 5000;
        control.pieceLines = 64 * (1 + round % 3) - round % 2;
        FilterScans scans(f.data(), control);
        const std::int32_t start = std::int32_t(random() % f.records.size());
        for (int n = 1; n <= 6; ++n) {
            ASSERT_TRUE(scans.ScanFilterMode(n, true, n <= 3 ? 0 : start));
            TStringObjectArray engineRecords = f.records;
            f.records = startRecords;
            referenceApply(f, table, result, n, n <= 3 ? 0 : start);
            startRecords = f.records;
            f.records = engineRecords;
            ASSERT_EQ(f.filterResult, result) << "round " << round << " slot " << n;
            ASSERT_EQ(f.records, startRecords);
            ASSERT_EQ(f.slotTable[n].iCount, table[n].iCount);
        }

        // All six again, together, from a start line: the same as one after the other.
        TStringObjectArray before = f.records;
        TCardinalArray beforeList = f.filterResult;
        ASSERT_TRUE(scans.ScanFilterModeSlots(0x3F, start));
        const TStringObjectArray together = f.records;
        const TCardinalArray togetherList = f.filterResult;
        const TFilterSlots togetherSlots = f.slotTable;
        f.records = before;
        f.filterResult = beforeList;
        for (int n = 1; n <= 6; ++n)
            ASSERT_TRUE(scans.ScanFilterMode(n, true, start));
        EXPECT_EQ(f.records, together);
        EXPECT_EQ(f.filterResult, togetherList);
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(f.slotTable[n].iCount, togetherSlots[n].iCount);
    }
}

TEST(ApplyFilterSlotCheck, EmptiedOrDisabledSlotCanStillBeRemoved)
{
    TFilterConfig slot = slotWith("x");
    EXPECT_EQ(ApplyFilterSlotCheck(slot, true, 10), SlotClickCheck::Scan);
    EXPECT_EQ(ApplyFilterSlotCheck(slot, true, 0), SlotClickCheck::Release);
    slot.sFilter.clear();
    EXPECT_EQ(ApplyFilterSlotCheck(slot, true, 10), SlotClickCheck::Release);
    EXPECT_EQ(ApplyFilterSlotCheck(slot, false, 10), SlotClickCheck::Scan);
    slot = slotWith("x");
    slot.bEnabled = false;
    EXPECT_EQ(ApplyFilterSlotCheck(slot, true, 10), SlotClickCheck::Release);
    EXPECT_EQ(ApplyFilterSlotCheck(slot, false, 10), SlotClickCheck::Scan);
    slot.bFixed = true;
    EXPECT_EQ(ApplyFilterSlotCheck(slot, false, 10), SlotClickCheck::PressAgain);
}

// Lines 0..19: "a" on even lines, "b" on lines divisible by 3.
QByteArray twentyLines()
{
    return numberedLog(20, [](int i) { return QByteArray(i % 2 == 0 ? "a" : "-") + (i % 3 == 0 ? "b" : "-"); });
}

TEST(SearchResultMode, NarrowsPushesOutRestoresAndLeavesNoStrayLines)
{
    ScanFixture f({twentyLines()});
    f.slotTable[1] = slotWith("a");
    f.slotTable[2] = slotWith("b");
    f.slotTable[3] = slotWith("zzz");
    FilterScans scans(f.data());
    ASSERT_TRUE(scans.ScanFilterMode(1, true, 0));
    f.slotTable[1].bActive = true;
    // Context lines in the filter result are taken out before the copy.
    bool hasContext = false;
    BuildContextLines(1, 0, f.filterResult, f.records, hasContext);
    ASSERT_TRUE(hasContext);
    SearchModeSwitchOutcome on = scans.SwitchSearchResultMode(true, SlotMaskBit(1), hasContext);
    EXPECT_EQ(on.Frozen, SlotMaskBit(1));
    EXPECT_TRUE(f.slotTable[1].bFixed);
    EXPECT_FALSE(hasContext);
    EXPECT_EQ(f.searchResult, f.filterResult);
    EXPECT_EQ(f.filterResult.size(), 10u);

    f.slotTable[2].bActive = true;
    SearchModeScanOutcome two = scans.ScanSearchMode(2, true, SlotMaskBit(1));
    EXPECT_EQ(f.searchResult, linesOf({0, 6, 12, 18}));
    EXPECT_EQ(f.slotTable[2].iCount, 4);
    EXPECT_EQ(two.Released, 0u);
    EXPECT_EQ(f.records[12].iResultPos, 2);

    // A slot without a hit leaves the result and presses the one it pushed out again.
    f.slotTable[3].bActive = true;
    SearchModeScanOutcome three = scans.ScanSearchMode(3, true, SlotMaskBit(1) | SlotMaskBit(2));
    EXPECT_EQ(three.Released, SlotMaskBit(2));
    EXPECT_EQ(three.PressedAgain, 2);
    EXPECT_TRUE(f.slotTable[2].bActive);
    EXPECT_EQ(f.slotTable[3].iCount, 0);
    EXPECT_EQ(f.searchResult, linesOf({0, 6, 12, 18}));

    // Applied again after a release, a slot counts from 0.
    scans.ScanSearchMode(2, false, SlotMaskBit(1));
    EXPECT_EQ(f.searchResult, f.filterResult);
    scans.ScanSearchMode(2, true, SlotMaskBit(1));
    EXPECT_EQ(f.slotTable[2].iCount, 4);

    // Context lines of the search result, then off: only the frozen slot's lines stay.
    BuildContextLines(2, 2, f.searchResult, f.records, hasContext);
    SearchModeSwitchOutcome off = scans.SwitchSearchResultMode(false, SlotMaskBit(1) | SlotMaskBit(2), hasContext);
    EXPECT_EQ(off.Kept, SlotMaskBit(1));
    EXPECT_TRUE(off.Released & SlotMaskBit(2));
    EXPECT_TRUE(f.searchResult.empty());
    EXPECT_EQ(f.filterResult, linesOf({0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
    for (const std::uint32_t line : f.filterResult)
        EXPECT_EQ(f.records[line].iShowBits, SlotMaskBit(1)) << line;
    for (const TStringObject &record : f.records)
        EXPECT_EQ(record.iShowBits & (ContextAfterMaskBit | ContextBeforeMaskBit), 0u);
}

TEST(JumpToSlotMatch, WalksInOrderWrapsForwardOnlyAndAlwaysEnds)
{
    ScanFixture f({numberedLog(10, [](int i) { return i == 1 || i == 6 ? QByteArray("hit") : QByteArray("-"); })});
    f.slotTable[4] = slotWith("hit");
    f.slotTable[5] = slotWith("none");
    FilterScans scans(f.data());
    struct Case
    {
        int slot;
        bool backward;
        std::int64_t current;
        std::optional<std::int64_t> row;
        std::int64_t endRow;
    };
    const Case cases[] = {
        {4, false, 9, 1, 9},   // from the last row the walk starts at row 0
        {4, false, 1, 6, 1},
        {4, false, 6, 1, 6},   // wraps round to row 1
        {4, true, 6, 1, 0},
        {4, true, 2, 1, 0},    // the nearest match backward is row 1
        {4, true, 1, std::nullopt, 0},
        {4, true, 0, 6, 0},    // from row 0 backward starts at the last row
        {4, false, -1, 1, -1}, // no row selected
        {4, true, -1, 6, 0},
        {4, false, 50, 1, 9},  // a row past the end counts as the last row
        {5, false, 3, std::nullopt, 3},
        {5, false, -1, std::nullopt, -1},
    };
    for (const Case &c : cases) {
        const JumpOutcome jump = scans.JumpToSlotMatch(c.slot, c.backward, c.current, false);
        EXPECT_TRUE(jump.Walked);
        EXPECT_EQ(jump.Row, c.row) << c.slot << " " << c.backward << " " << c.current;
        if (!jump.Row) {
            EXPECT_EQ(jump.EndRow, c.endRow) << c.current;
        }
    }
    // The search result: rows of the list, not lines; and an empty list is not walked.
    f.searchResult = {0, 1, 2, 6};
    EXPECT_EQ(scans.JumpToSlotMatch(4, false, 1, true).Row, std::optional<std::int64_t>(3));
    EXPECT_EQ(scans.JumpToSlotMatch(4, true, 3, true).Row, std::optional<std::int64_t>(1));
    f.searchResult.clear();
    EXPECT_FALSE(scans.JumpToSlotMatch(4, false, 0, true).Walked);
    ScanFixture empty({""});
    empty.slotTable[4] = slotWith("hit");
    EXPECT_FALSE(FilterScans(empty.data()).JumpToSlotMatch(4, false, -1, false).Walked);
}

TEST(RecountFilterHits, CountsEachAppliedSlotWithItsOwnPatternAndNothingElse)
{
    ScanFixture f({twentyLines()});
    f.slotTable[1] = slotWith("a");
    f.slotTable[2] = slotWith("b");
    f.slotTable[3] = slotWith("a");
    f.slotTable[3].iCount = 77;
    FilterScans scans(f.data());
    ASSERT_TRUE(scans.RecountFilterHits(SlotMaskBit(1) | SlotMaskBit(2), false));
    EXPECT_EQ(f.slotTable[1].iCount, 10);
    EXPECT_EQ(f.slotTable[2].iCount, 7);
    EXPECT_EQ(f.slotTable[3].iCount, 0);
    f.searchResult = {0, 1, 2, 3};
    ASSERT_TRUE(scans.RecountFilterHits(SlotMaskBit(1) | SlotMaskBit(2), true));
    EXPECT_EQ(f.slotTable[1].iCount, 2);
    EXPECT_EQ(f.slotTable[2].iCount, 2);
}

TEST(ResetMatchBits, ForgetsEveryHit)
{
    ScanFixture f({twentyLines()});
    f.slotTable[1] = slotWith("a");
    FilterScans scans(f.data());
    ASSERT_TRUE(scans.ScanFilterMode(1, true, 0));
    f.slotTable[1].bActive = true;
    f.areaInFilterResult = true;
    scans.ResetMatchBits();
    EXPECT_TRUE(f.filterResult.empty());
    EXPECT_FALSE(f.areaInFilterResult);
    EXPECT_FALSE(f.slotTable[1].bActive);
    EXPECT_EQ(f.slotTable[1].iCount, 0);
    for (const TStringObject &record : f.records)
        EXPECT_EQ(record.iMatchBits | record.iShowBits, 0u);
}

// ---- Context lines ----

struct ContextCase
{
    TCardinalArray listed;
    int before, after;
    TCardinalArray shown;
};

TEST(ContextLines, InsertsNeighboursInLineOrderOnce)
{
    const ContextCase cases[] = {
        {{10, 20}, 5, 5, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
        {{10, 13}, 5, 5, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {{10, 11}, 0, 3, {10, 11, 12, 13, 14}},
        {{2}, 5, 0, {0, 1, 2}},
        {{27}, 0, 5, {27, 28, 29}},
        {{10, 15}, 0, 5, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}}, // 10 + 5 reaches 15 itself
        {{10}, 0, 0, {10}},
    };
    for (const ContextCase &c : cases) {
        TStringObjectArray records(30);
        for (std::int32_t i = 0; i < 30; ++i)
            records[std::size_t(i)].iLine = i;
        for (const std::uint32_t line : c.listed)
            records[line].iShowBits = SlotMaskBit(1);
        TCardinalArray list = c.listed;
        bool has = false;
        BuildContextLines(c.before, c.after, list, records, has);
        EXPECT_EQ(list, c.shown) << c.listed.front() << " " << c.before << "/" << c.after;
        EXPECT_EQ(has, c.shown.size() > c.listed.size());
        for (std::size_t row = 0; row < list.size(); ++row)
            EXPECT_EQ(records[list[row]].iResultPos, std::int32_t(row));
        RemoveContextLines(list, records, has);
        EXPECT_EQ(list, c.listed);
    }
}

// Lines copied into the list carry no bit; they are still never taken as a neighbour's
// context line, and removing the context lines keeps them.
TEST(ContextLines, ListedLinesWithoutBitsStayListedOnce)
{
    TStringObjectArray records(20);
    TCardinalArray list = {4, 5, 6, 12};
    bool has = false;
    BuildContextLines(2, 2, list, records, has);
    EXPECT_EQ(list, linesOf({2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}));
    RemoveContextLines(list, records, has);
    EXPECT_EQ(list, linesOf({4, 5, 6, 12}));
    // A line that a slot matched but that is not listed is not a context line either.
    records[9].iShowBits = SlotMaskBit(2);
    list = {10};
    BuildContextLines(2, 0, list, records, has);
    EXPECT_EQ(list, linesOf({8, 10}));
    // Applying again with other counts replaces the earlier context lines.
    BuildContextLines(0, 1, list, records, has);
    EXPECT_EQ(list, linesOf({10, 11}));
    EXPECT_EQ(records[8].iShowBits, 0u);
}

// ---- Text search ----

TEST(TextSearch, StartsNextToTheCurrentRowAndNeverWraps)
{
    ScanFixture f({numberedLog(6, [](int i) { return i == 1 || i == 4 ? QByteArray("Error here") : QByteArray("fine"); })});
    struct Case
    {
        const char *text;
        bool caseSensitive, forward;
        std::int64_t current;
        bool scanned;
        std::optional<std::int64_t> row;
    };
    const Case cases[] = {
        {"error", false, true, -1, true, 1},
        {"error", false, true, 1, true, 4},
        {"error", false, true, 4, true, std::nullopt},
        {"error", false, true, 5, true, std::nullopt}, // from the last row: nothing is tested
        {"error", true, true, -1, true, std::nullopt},
        {"Error", true, false, 4, true, 1},
        {"Error", true, false, 1, true, std::nullopt}, // row 0 is tested, no hit
        {"Error", true, false, 0, false, std::nullopt},
        {"", false, true, 0, false, std::nullopt},
    };
    for (const Case &c : cases) {
        const TextSearchOutcome found =
            SearchGridRows(*f.store, f.records, nullptr, {c.text, c.caseSensitive, c.forward, c.current, 6});
        EXPECT_EQ(found.Scanned, c.scanned) << c.text << " " << c.current;
        EXPECT_EQ(found.Row, c.row) << c.text << " " << c.current;
    }
    // The filter grid: rows of the list.
    const TCardinalArray list = {0, 2, 4, 5};
    EXPECT_EQ(SearchGridRows(*f.store, f.records, &list, {"ERROR", false, true, 0, 4}).Row,
              std::optional<std::int64_t>(2));
    EXPECT_EQ(SearchGridRows(*f.store, f.records, &list, {"ERROR", false, false, 3, 9}).Row,
              std::optional<std::int64_t>(2));
}

// With Windows-1252 lines, a pattern with a non-ASCII letter is found in both case modes.
TEST(TextSearch, BothCaseModesSearchTheConvertedText)
{
    ScanFixture f({"plain\nGr\xF6\xDF" "e hier\n"}, true);
    const TCardinalArray list = {0, 1};
    for (const bool caseSensitive : {true, false}) {
        EXPECT_EQ(SearchGridRows(*f.store, f.records, nullptr, {u"Größe"_qs, caseSensitive, true, -1, 2}).Row,
                  std::optional<std::int64_t>(1));
        EXPECT_EQ(SearchGridRows(*f.store, f.records, &list, {u"größe"_qs, caseSensitive, true, -1, 2}).Row,
                  caseSensitive ? std::nullopt : std::optional<std::int64_t>(1));
    }
}

TEST(TextSearch, HistoryKeepsTenDistinctTextsNewestFirst)
{
    QStringList history;
    for (int i = 0; i < 11; ++i)
        EXPECT_TRUE(AddToSearchHistory(history, QString::number(i)));
    EXPECT_EQ(history.size(), 10);
    EXPECT_EQ(history.front(), "10");
    EXPECT_EQ(history.back(), "1");
    history.prepend("Word");
    EXPECT_FALSE(AddToSearchHistory(history, "WORD"));
    EXPECT_FALSE(AddToSearchHistory(history, ""));
    EXPECT_EQ(history.front(), "Word");
}

} // namespace
