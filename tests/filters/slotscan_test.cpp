// The bulk scans over mapped bytes: the literal search itself, and the slot results of whole
// logs against the line-by-line test, whatever the pieces, threads and chunks.
#include "scanfixture.h"

#include "routines/literalsearch.h"
#include "filters/literalset.h"
#include "filters/slotscan.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <string>

#include <unistd.h>

using filters::LiteralFinder;
using filters::LiteralSet;
using filters::LineSet;
using filters::ScanControl;
using filters::ScanText;
using filters::SlotScanner;

namespace {

// Tokens that put letters of both cases, their bit-5 neighbours, multi-byte characters, a raw
// Windows-1252 byte and NUL next to each other.
const std::vector<std::string> tokens = {"ab", "AB", "aB", "x", "@", "`", "[", "{", "\xC3\xA4", "\xC3\x84",
                                         "\xE4", " ", "\t", std::string(1, '\0'), "abab", "zz"};

std::string randomText(std::mt19937 &random, int maxTokens)
{
    std::uniform_int_distribution<int> count(0, maxTokens), pick(0, int(tokens.size()) - 1);
    std::string text;
    for (int n = count(random); n > 0; --n)
        text += tokens[std::size_t(pick(random))];
    return text;
}

QByteArray randomLog(std::mt19937 &random, int lines)
{
    static const char *const ends[] = {"\n", "\r\n", "\r"};
    std::uniform_int_distribution<int> end(0, 2);
    std::string log = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
    for (int i = 0; i < lines; ++i)
        log += randomText(random, 12) + (i + 1 < lines || random() % 2 ? ends[end(random)] : "");
    return QByteArray(log.data(), qsizetype(log.size()));
}

QString patternText(const std::string &bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

TFilterConfig randomSlot(std::mt19937 &random)
{
    TFilterConfig slot = slotWith("");
    slot.sFilter = patternText(randomText(random, 2));
    slot.bCase = random() % 2;
    slot.bNot = random() % 4 == 0;
    slot.bAddFilter = random() % 2;
    slot.bAddFilterAnd = random() % 2;
    slot.bAddAnd = random() % 2;
    for (TAddFilter &entry : slot.aAddFilter) {
        entry.sFilter = random() % 4 == 0 ? QString() : patternText(randomText(random, 2));
        entry.bCase = random() % 2;
        entry.bNot = random() % 3 == 0;
        entry.bAct = random() % 4 != 0;
    }
    return slot;
}

std::size_t naiveFind(const std::string &text, const std::string &needle, std::size_t from, bool fold)
{
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
    for (std::size_t at = from; !needle.empty() && at + needle.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < needle.size() && (fold ? upper(text[at + i]) == upper(needle[i]) : text[at + i] == needle[i]))
            ++i;
        if (i == needle.size())
            return at;
    }
    return std::string::npos;
}

TEST(LiteralFinder, FindsEveryPlaceThePlainSearchFinds)
{
    std::mt19937 random(77);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = randomText(random, 1 + round % 90);
        std::string needle = randomText(random, 1 + round % 3);
        if (needle.empty())
            needle = "ab";
        for (const bool fold : {false, true}) {
            const LiteralFinder finder(QByteArrayView(needle.data(), qsizetype(needle.size())),
                                       fold ? LiteralFinder::Case::FoldAsciiLetters : LiteralFinder::Case::Sensitive);
            // Every hit in turn, so the wide rounds, the tail and their borders all get hit.
            std::size_t from = 0;
            for (;;) {
                const std::size_t expected = naiveFind(text, needle, from, fold);
                const char *hit = finder.find(text.data() + from, text.data() + text.size());
                ASSERT_EQ(hit ? std::size_t(hit - text.data()) : std::string::npos, expected)
                    << "fold " << fold << " round " << round;
                if (!hit)
                    break;
                from = expected + 1;
            }
        }
    }
    EXPECT_EQ(LiteralFinder().find("abc", "abc" + 3), nullptr);
}

// Every hit of the finder in turn, against the plain search, in both case modes.
void expectEveryHitAsThePlainSearch(const std::string &text, const std::string &needle, const std::string &what)
{
    for (const bool fold : {false, true}) {
        const LiteralFinder finder(QByteArrayView(needle.data(), qsizetype(needle.size())),
                                   fold ? LiteralFinder::Case::FoldAsciiLetters : LiteralFinder::Case::Sensitive);
        for (std::size_t from = 0;;) {
            const std::size_t expected = naiveFind(text, needle, from, fold);
            const char *hit = finder.find(text.data() + from, text.data() + text.size());
            ASSERT_EQ(hit ? std::size_t(hit - text.data()) : std::string::npos, expected)
                << what << ", fold " << fold << ", from " << from;
            if (!hit)
                break;
            from = expected + 1;
        }
    }
}

std::string repeated(const std::string &unit, std::size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += unit;
    text.resize(bytes);
    return text;
}

// Text and needles that repeat themselves, where a search that compares every candidate in full
// does the most work and a search that moves by periods must not skip a hit: runs of one byte
// with one other byte anywhere in the needle, needles with a period that the text breaks late,
// letters in both cases, a needle that ends where a line ends, and multi-byte and 8-bit bytes,
// of which only ASCII letters ever match another byte.
TEST(LiteralFinder, FindsWhatThePlainSearchFindsInRepetitiveText)
{
    const std::string as = std::string(3000, 'A');
    struct Case
    {
        std::string text, needle;
    };
    std::vector<Case> cases;
    for (const std::size_t n : {2, 3, 8, 17, 40, 300}) {
        const std::string run(n, 'A');
        for (std::size_t other = 0; other < n; other += std::max<std::size_t>(1, n / 5))
            cases.push_back({as, std::string(run).replace(other, 1, "B")});
        cases.push_back({as, std::string(run).replace(n - 1, 1, "B")});
        cases.push_back({as, run});
        cases.push_back({repeated(std::string(n, 'a') + "B", 4000), run + "B"});
        cases.push_back({repeated(std::string(n, 'a') + "B", 4000), "B" + run + "B"});
        cases.push_back({repeated(std::string(n - 1, 'A') + "\n", 4000), run});
        cases.push_back({repeated(std::string(n, 'A') + "\n", 4000), "B" + std::string(n - 1, 'a')});
        cases.push_back({repeated(std::string(2 * n, 'a') + "b\r\n", 4000), run + "B"});
        cases.push_back({repeated("ab", 3000) + "abb" + repeated("ab", 3000), repeated("ab", 2 * n) + "b"});
        cases.push_back({repeated("aBa", 3000), repeated("AbA", 3 * n) + "A"});
        cases.push_back({repeated("abcabd", 3000), repeated("abc", n) + "abd"});
        cases.push_back({repeated("abcabd", 3000), repeated("abcabd", n) + "abcabc"});
        cases.push_back({repeated("\xC3\xA4", 3000) + "\xC3\x84", repeated("\xC3\xA4", n) + "\xC3\x84"});
        cases.push_back({repeated("\xE4", 3000), repeated("\xC4", n)});
        cases.push_back({repeated("\xE4\xC4", 3000), repeated("\xC4\xE4", n)});
        cases.push_back({repeated("z\xFA", 3000), repeated("Z\xDA", n)});
    }
    for (const Case &c : cases)
        expectEveryHitAsThePlainSearch(c.text, c.needle, "needle of " + std::to_string(c.needle.size()) + " bytes");
}

// Every needle of up to six bytes over a, A and b in texts built from the same bytes, so that
// each way the needle can split into repeating parts is met.
TEST(LiteralFinder, FindsWhatThePlainSearchFindsForEveryShortNeedleOfTwoLetters)
{
    const std::vector<std::string> texts = {repeated("aab", 200), repeated("abA", 200), repeated("aaaaab", 200),
                                            repeated("abaab", 200) + repeated("a", 50), std::string(200, 'a')};
    std::vector<std::string> needles = {""};
    for (std::size_t length = 1; length <= 6; ++length) {
        std::vector<std::string> longer;
        for (const std::string &needle : needles)
            if (needle.size() == length - 1)
                for (const char c : {'a', 'A', 'b'})
                    longer.push_back(needle + c);
        for (const std::string &needle : longer) {
            for (const std::string &text : texts)
                expectEveryHitAsThePlainSearch(text, needle, "needle " + needle);
            if (HasFatalFailure())
                return;
        }
        needles.insert(needles.end(), longer.begin(), longer.end());
    }
}

// One pass for many literals reports exactly the places each literal's own search finds: short
// and long literals, shared starts, both case rules, more literals than buckets, empty ones,
// anchors chosen from no sample, from the text itself or away from the literals' starts, and
// searches of a part of the text, where a literal's anchor may lie inside while its start
// lies before.
TEST(LiteralSet, ReportsEveryPlaceOfEveryLiteral)
{
    std::mt19937 random(31);
    for (int round = 0; round < 900; ++round) {
        const std::string text = randomText(random, 1 + round % 120);
        std::vector<std::string> needles;
        std::vector<LiteralFinder> literals;
        for (int n = 1 + round % 20; n > 0; --n) {
            needles.push_back(randomText(random, 1 + round % 7));
            const bool fold = random() % 2;
            literals.emplace_back(QByteArrayView(needles.back().data(), qsizetype(needles.back().size())),
                                  fold ? LiteralFinder::Case::FoldAsciiLetters : LiteralFinder::Case::Sensitive);
        }
        // The needles' starts as the sample makes them the most frequent bytes, so that every
        // anchor that can move off its literal's start does.
        std::string starts;
        for (const std::string &needle : needles)
            starts += needle.substr(0, 3) + " ";
        const std::string sample = round % 3 == 0 ? std::string() : round % 3 == 1 ? text : starts;
        const LiteralSet set(literals, QByteArrayView(sample.data(), qsizetype(sample.size())));
        const bool part = round % 2 == 1 && !text.empty();
        const std::size_t from = part ? random() % text.size() : 0;
        const std::size_t end = part ? from + random() % (text.size() - from + 1) : text.size();
        const std::string searched = text.substr(0, end);
        std::vector<std::pair<std::size_t, std::size_t>> expected, reported; // (place, literal)
        for (std::size_t i = 0; i < literals.size(); ++i)
            for (std::size_t at = from; (at = naiveFind(searched, needles[i], at, literals[i].foldsLetters())) != std::string::npos; ++at)
                expected.emplace_back(at, i);
        std::size_t lastAnchor = 0;
        set.findAll(
            text.data() + from, text.data() + end,
            [&](std::size_t literal, const char *at) {
                const std::size_t anchor = std::size_t(at - text.data()) + set.anchorOffset(literal);
                ASSERT_GE(anchor, lastAnchor) << "out of order";
                lastAnchor = anchor;
                reported.emplace_back(std::size_t(at - text.data()), literal);
            },
            [&](std::size_t literal, const char *anchor) {
                // What the pass hands back is the caller's: its places from there on, by the plain search.
                const std::size_t offset = set.anchorOffset(literal);
                const std::size_t rest = std::max(std::size_t(anchor - text.data()), from + offset) - offset;
                for (std::size_t at = rest; (at = naiveFind(searched, needles[literal], at, literals[literal].foldsLetters())) != std::string::npos; ++at)
                    reported.emplace_back(at, literal);
            });
        std::sort(expected.begin(), expected.end());
        std::sort(reported.begin(), reported.end());
        ASSERT_EQ(reported, expected) << "round " << round;
    }
}

// One pass over the bytes for all slots gives, for every line, what the slot test gives for the
// line as the store delivers it: with line ends of every kind, a byte-order mark, several
// chunks, pieces cut anywhere, one thread or many, and Windows-1252 lines.
TEST(SlotScanner, AgreesWithTheLineTestOnRandomLogs)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 24; ++round) {
        std::vector<QByteArray> chunks;
        for (int k = 0, n = 1 + round % 3; k < n; ++k)
            chunks.push_back(randomLog(random, 1 + int(random() % 300)));
        ScanFixture fixture(chunks, round % 4 == 3);
        std::vector<TFilterConfig> configs;
        for (int s = 0; s < 6; ++s)
            configs.push_back(randomSlot(random));
        const ScanText text(*fixture.store);
        const SlotScanner scanner(text, configs);
        const std::int64_t lines = std::int64_t(fixture.records.size());
        ScanControl control;
        control.pieceBytes = 1 + random() % 700;
        control.threads = 1 + round % 4;
        const std::int64_t first = round % 5 == 0 ? std::int64_t(random() % std::uint64_t(lines)) : 0;
        const auto hits = scanner.scan(first, lines, control);
        ASSERT_TRUE(hits);
        for (std::size_t s = 0; s < configs.size(); ++s)
            for (std::int64_t line = first; line < lines; ++line)
                ASSERT_EQ((*hits)[s].contains(line), fixture.referenceMatch(configs[s], line))
                    << "round " << round << " slot " << s << " line " << line;
    }
}

// A log of nothing but one letter, lines of many lengths up to 64 KiB, against long patterns of
// that letter with one other byte, and runs of the letter itself that every long enough line
// holds at every place: one slot alone and several in one pass, in both case modes. Where a
// pattern can be is known from the line lengths alone.
TEST(SlotScanner, FindsLongPatternsInALogOfOneLetter)
{
    std::vector<std::size_t> lengths;
    QByteArray log;
    for (std::size_t k = 0; log.size() < 3'000'000; ++k) {
        lengths.push_back(k % 7 == 0 ? 65'535 : k * 7919 % 4000);
        log += QByteArray(qsizetype(lengths.back()), 'A');
        log += k % 2 ? "\n" : "\r\n";
    }
    ScanFixture fixture({log});
    const ScanText text(*fixture.store);
    struct Pattern
    {
        std::string text;
        bool caseSensitive;
        std::size_t shortestLine; // 0: in no line
    };
    std::vector<Pattern> patterns;
    for (const std::size_t n : {8, 1000, 32000}) {
        patterns.push_back({std::string(n - 1, 'A') + "B", false, 0});
        patterns.push_back({std::string(n - 2, 'A') + "BA", true, 0});
        patterns.push_back({std::string(n / 2, 'A') + "B" + std::string(n / 2, 'A'), false, 0});
        patterns.push_back({std::string(n, 'a'), false, n});
        patterns.push_back({std::string(n, 'a'), true, 0});
    }
    const auto expectLines = [&](const LineSet &found, const Pattern &pattern) {
        for (std::size_t line = 0; line < lengths.size(); ++line)
            ASSERT_EQ(found.contains(std::int64_t(line)), pattern.shortestLine > 0 && lengths[line] >= pattern.shortestLine)
                << pattern.text.size() << " bytes, case " << pattern.caseSensitive << ", line " << line;
    };
    std::vector<TFilterConfig> all;
    for (const Pattern &pattern : patterns) {
        all.push_back(slotWith(pattern.text.c_str(), pattern.caseSensitive));
        const auto alone = SlotScanner(text, {all.back()}).scan(0, std::int64_t(lengths.size()), {});
        ASSERT_TRUE(alone);
        expectLines(alone->front(), pattern);
    }
    const auto together = SlotScanner(text, all).scan(0, std::int64_t(lengths.size()), {});
    ASSERT_TRUE(together);
    for (std::size_t p = 0; p < patterns.size(); ++p)
        expectLines((*together)[p], patterns[p]);
}

TEST(SlotScanner, FindsTheNearestMatchInEitherDirection)
{
    std::mt19937 random(5);
    ScanFixture fixture({randomLog(random, 2000)});
    const TFilterConfig slot = slotWith("abab");
    const ScanText text(*fixture.store);
    const SlotScanner scanner(text, {slot});
    ScanControl control;
    control.pieceBytes = 97;
    for (int round = 0; round < 50; ++round) {
        const std::int64_t a = std::int64_t(random() % 2000), b = std::int64_t(random() % 2001);
        const std::int64_t first = std::min(a, b), last = std::max(a, b);
        std::optional<std::int64_t> forward, backward;
        for (std::int64_t line = first; line < last; ++line)
            if (fixture.referenceMatch(slot, line)) {
                forward = forward ? forward : line;
                backward = line;
            }
        EXPECT_EQ(scanner.find(first, last, filters::ScanDirection::Forward, control).line, forward);
        EXPECT_EQ(scanner.find(first, last, filters::ScanDirection::Backward, control).line, backward);
    }
}

// A line never holds a line end, so a pattern with one is found in no line.
TEST(SlotScanner, PatternWithALineEndMatchesNoLine)
{
    ScanFixture fixture({"a\nb\r\na\nb\n"});
    const ScanText text(*fixture.store);
    const auto hits = SlotScanner(text, {slotWith("a\nb"), slotWith("a\r\nb", false, true)}).scan(0, 4, {});
    ASSERT_TRUE(hits);
    EXPECT_EQ((*hits)[0].count(), 0);
    EXPECT_EQ((*hits)[1].count(), 4);
}

// The first piece holds its worker until the caller has been asked, so the stop is certain to
// come while the scan runs; the pieces after it never start.
TEST(ScanWorkers, CallerCanStopBetweenPieces)
{
    std::atomic<bool> asked{false};
    std::atomic<int> started{0};
    int reports = 0;
    filters::ScanTasks tasks;
    tasks.count = 1000;
    tasks.lines = [](std::size_t) { return std::int64_t(10); };
    tasks.run = [&](std::size_t) {
        ++started;
        while (!asked)
            std::this_thread::yield();
    };
    ScanControl control;
    control.threads = 1;
    control.progress = [&](std::int64_t done, std::int64_t total) {
        ++reports;
        EXPECT_EQ(total, 10000);
        EXPECT_LE(done, total);
    };
    control.abortRequested = [&] { return asked = true; };
    EXPECT_FALSE(filters::runScanTasks(tasks, control));
    EXPECT_EQ(started, 1);
    EXPECT_GE(reports, 1);
}

TEST(ScanWorkers, ExceptionOfAPieceReachesTheCaller)
{
    filters::ScanTasks tasks;
    tasks.count = 64;
    tasks.lines = [](std::size_t) { return std::int64_t(1); };
    tasks.run = [](std::size_t t) {
        if (t == 17)
            throw std::bad_alloc();
    };
    EXPECT_THROW(filters::runScanTasks(tasks, {}), std::bad_alloc);
}

// Another program cuts the file while it is mapped: the lines past the cut read as empty and
// the scan ends normally.
TEST(SlotScanner, SurvivesAFileCutShortWhileMapped)
{
    QByteArray log;
    for (int i = 0; i < 100000; ++i)
        log += "line with needle in it\n";
    ScanFixture fixture({log});
    ASSERT_EQ(::truncate(QFile::encodeName(fixture.folder.filePath("log0.txt")).constData(), 4096), 0);
    const ScanText text(*fixture.store);
    const auto hits = SlotScanner(text, {slotWith("needle"), slotWith("needle", false, true)}).scan(0, 100000, {});
    ASSERT_TRUE(hits);
    const std::int64_t kept = (*hits)[0].count();
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, 100000 / 2);
    EXPECT_EQ((*hits)[1].count(), 100000 - kept); // the lost lines are empty lines
    for (std::int64_t line = 0; line < 100000; line += 997)
        EXPECT_EQ((*hits)[0].contains(line), fixture.referenceMatch(slotWith("needle"), line)) << line;
}

} // namespace
