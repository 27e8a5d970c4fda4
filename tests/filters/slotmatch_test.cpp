// The line test of a filter slot: the pattern search itself, and the slot's case, negation and
// joins, on delivered lines and on raw Windows-1252 bytes.
#include "filters/compiledslot.h"
#include "filters/filterslots.h"
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using filters::LiteralFinder;
using filters::CompiledSlot;
using filters::LineBytes;

namespace {

char folded(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

bool naiveFind(const std::string &line, const std::string &needle, bool fold)
{
    if (needle.empty() || needle.size() > line.size())
        return false;
    for (size_t at = 0; at + needle.size() <= line.size(); ++at) {
        size_t i = 0;
        while (i < needle.size() && (fold ? folded(line[at + i]) == folded(needle[i]) : line[at + i] == needle[i]))
            ++i;
        if (i == needle.size())
            return true;
    }
    return false;
}

// Bytes that sit next to the letters in the code table or differ from them in bit 5 only, so a
// sloppy fold would confuse them.
const char confusableBytes[] = "aAbB@`[{\0\xC4\xE4z";
const std::string confusable(confusableBytes, sizeof confusableBytes - 1);

TEST(LiteralFinder, AgreesWithPlainSearchAtEveryOffsetAndLength)
{
    std::mt19937 random(1234);
    std::uniform_int_distribution<size_t> pick(0, confusable.size() - 1);
    const auto randomText = [&](size_t length) {
        std::string text;
        for (size_t i = 0; i < length; ++i)
            text += confusable[pick(random)];
        return text;
    };
    for (int round = 0; round < 4000; ++round) {
        const std::string line = randomText(size_t(round % 70));
        std::string needle = randomText(1 + size_t(round % 5));
        if (round % 3 == 0 && line.size() >= needle.size()) // plant it, often close to the end
            needle = line.substr(line.size() - needle.size() - size_t(round % (line.size() - needle.size() + 1)),
                                 needle.size());
        for (const bool fold : {false, true}) {
            const LiteralFinder pattern(QByteArrayView(needle.data(), qsizetype(needle.size())),
                                      fold ? LiteralFinder::Case::FoldAsciiLetters : LiteralFinder::Case::Sensitive);
            ASSERT_EQ(pattern.foundIn(QByteArrayView(line.data(), qsizetype(line.size()))),
                      naiveFind(line, needle, fold))
                << "line " << QByteArray::fromStdString(line).toHex().constData() << " needle "
                << QByteArray::fromStdString(needle).toHex().constData() << " fold " << fold;
        }
    }
}

TEST(LiteralFinder, ReadsNoByteBeyondTheLine)
{
    // Each line ends right before the byte that would complete the match.
    for (int prefix = 0; prefix < 48; ++prefix) {
        SCOPED_TRACE(prefix);
        const QByteArray buffer = QByteArray(prefix, 'x') + "ab";
        const QByteArrayView line(buffer.constData(), buffer.size() - 1);
        EXPECT_FALSE(LiteralFinder("ab", LiteralFinder::Case::Sensitive).foundIn(line));
        EXPECT_FALSE(LiteralFinder("AB", LiteralFinder::Case::FoldAsciiLetters).foundIn(line));
        EXPECT_EQ(LiteralFinder("xa", LiteralFinder::Case::FoldAsciiLetters).foundIn(line), prefix > 0);
    }
}

// A slot described for one case of the table.
struct SlotSpec
{
    TFilterConfig config;

    explicit SlotSpec(const char *pattern)
    {
        InitFilterConfig(config);
        config.sFilter = QString::fromUtf8(pattern);
    }
    SlotSpec &caseSensitive() { return config.bCase = true, *this; }
    SlotSpec &negated() { return config.bNot = true, *this; }
    // Switches the additions on with their joins: to the main pattern, and among themselves.
    SlotSpec &additions(bool joinAnd, bool amongAnd = true)
    {
        config.bAddFilter = true;
        config.bAddFilterAnd = joinAnd;
        config.bAddAnd = amongAnd;
        return *this;
    }
    SlotSpec &entry(int i, const char *pattern, bool act = true, bool caseSens = false, bool neg = false)
    {
        config.aAddFilter[i] = {QString::fromUtf8(pattern), caseSens, neg, act};
        return *this;
    }
};

struct MatchCase
{
    const char *name;
    SlotSpec slot;
    QByteArray line;
    bool matches;
    LineBytes bytes = LineBytes::Utf8;
};

QByteArray raw(const char *bytes)
{
    return QByteArray(bytes);
}

const std::vector<MatchCase> &matchCases()
{
    static const std::vector<MatchCase> cases = {
        {"folds a to z in the line", SlotSpec("abc"), "xxABCxx", true},
        {"folds a to z in the pattern", SlotSpec("ABC"), "xxabcxx", true},
        {"case-sensitive misses other case", SlotSpec("abc").caseSensitive(), "xxABCxx", false},
        {"case-sensitive exact hit", SlotSpec("ABC").caseSensitive(), "xABC", true},
        {"umlaut not folded", SlotSpec("ä"), "xÄx", false},
        {"umlaut found as it is", SlotSpec("ä"), "xäx", true},
        {"pattern longer than line", SlotSpec("abcd"), "abc", false},
        {"NUL byte is part of the line", SlotSpec("b"), QByteArray("a\0b", 3), true},
        {"NOT of a hit", SlotSpec("abc").negated(), "abc", false},
        {"NOT of a miss", SlotSpec("abc").negated(), "xyz", true},
        {"empty pattern never found", SlotSpec(""), "anything", false},
        {"empty pattern, empty line", SlotSpec(""), "", false},
        {"empty pattern with NOT matches all", SlotSpec("").negated(), "anything", true},
        {"blank is a pattern", SlotSpec(" "), "a b", true},
        {"additions off: entries ignored", SlotSpec("abc").entry(1, "zzz"), "abc", true},
        {"AND, no active entry: main hit", SlotSpec("abc").additions(true), "abc", true},
        {"AND, no active entry: main miss", SlotSpec("abc").additions(true), "xyz", false},
        {"OR, no active entry: main hit", SlotSpec("abc").additions(false), "abc", true},
        {"OR, no active entry: main miss", SlotSpec("abc").additions(false), "xyz", false},
        {"AND, entry switched off is ignored", SlotSpec("abc").additions(true).entry(1, "zzz", false), "abc", true},
        {"OR, entry switched off is ignored", SlotSpec("abc").additions(false).entry(1, "xyz", false), "xyz", false},
        {"AND, entry without text is ignored", SlotSpec("abc").additions(true).entry(2, ""), "abc", true},
        {"AND, main and entry hit", SlotSpec("abc").additions(true).entry(1, "def"), "abc def", true},
        {"AND, entry misses", SlotSpec("abc").additions(true).entry(1, "def"), "abc", false},
        {"AND, main misses", SlotSpec("abc").additions(true).entry(1, "def"), "def", false},
        {"OR, main hit alone", SlotSpec("abc").additions(false).entry(1, "def"), "abc", true},
        {"OR, entry hit alone", SlotSpec("abc").additions(false).entry(1, "def"), "def", true},
        {"OR, both miss", SlotSpec("abc").additions(false).entry(1, "def"), "xyz", false},
        {"main NOT before the join", SlotSpec("abc").negated().additions(false).entry(1, "x"), "abc x", true},
        {"main NOT before AND", SlotSpec("abc").negated().additions(true).entry(1, "x"), "abc x", false},
        {"entry NOT", SlotSpec("abc").additions(true).entry(1, "def", true, false, true), "abc def", false},
        {"entry NOT of a miss", SlotSpec("abc").additions(true).entry(1, "def", true, false, true), "abc", true},
        {"entry case-sensitive", SlotSpec("abc").additions(true).entry(1, "DEF", true, true), "abc def", false},
        {"entry folded", SlotSpec("abc").additions(true).entry(1, "DEF"), "abc def", true},
        {"entry case is its own", SlotSpec("ABC").caseSensitive().additions(true).entry(1, "def"), "ABC DEF", true},
        {"entries 1 and 3 by AND, both", SlotSpec("m").additions(true, true).entry(1, "one").entry(3, "three"),
         "m one three", true},
        {"entries 1 and 3 by AND, one", SlotSpec("m").additions(true, true).entry(1, "one").entry(3, "three"),
         "m three", false},
        {"entries 1 and 3 by OR, one", SlotSpec("m").additions(true, false).entry(1, "one").entry(3, "three"),
         "m three", true},
        {"entries 1 and 3 by OR, none", SlotSpec("m").additions(true, false).entry(1, "one").entry(3, "three"),
         "m two", false},
        {"entries by OR under OR join", SlotSpec("m").additions(false, false).entry(2, "one").entry(5, "three"),
         "three", true},
        // Raw bytes of a store that converts its lines from Windows-1252.
        {"1252: letter with umlaut", SlotSpec("ä"), raw("x\xE4x"), true, LineBytes::Cp1252},
        {"1252: umlaut not folded", SlotSpec("ä"), raw("x\xC4x"), false, LineBytes::Cp1252},
        {"1252: euro sign", SlotSpec("5 €").caseSensitive(), raw("5 \x80"), true, LineBytes::Cp1252},
        {"1252: UTF-8 bytes are two characters", SlotSpec("ä"), raw("\xC3\xA4"), false, LineBytes::Cp1252},
        {"1252: read as such they match", SlotSpec("Ã¤"), raw("\xC3\xA4"), true, LineBytes::Cp1252},
        {"1252: undefined byte", SlotSpec("a\xC2\x81"), raw("A\x81"), true, LineBytes::Cp1252},
        {"1252: folding a to z", SlotSpec("error"), raw("\xE4 ERROR"), true, LineBytes::Cp1252},
        {"1252: no byte for the character", SlotSpec("Ω"), raw("\xD9\xEA"), false, LineBytes::Cp1252},
        {"1252: never found, NOT matches", SlotSpec("Ω").negated(), raw("abc"), true, LineBytes::Cp1252},
        {"1252: entry without a byte form", SlotSpec("a").additions(false).entry(1, "Ω"), raw("b"), false,
         LineBytes::Cp1252},
        {"1252: negated entry without a byte form", SlotSpec("a").additions(false).entry(1, "Ω", true, false, true),
         raw("b"), true, LineBytes::Cp1252},
    };
    return cases;
}

TEST(FilterSlotMatches, FollowsTheSlotRules)
{
    for (const MatchCase &c : matchCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompiledSlot(c.slot.config, c.bytes).matches(c.line), c.matches);
        if (c.bytes == LineBytes::Cp1252) {
            // The raw bytes give what the converted line gives.
            EXPECT_EQ(CompiledSlot(c.slot.config).matches(platform::cp1252ToUtf8(c.line)), c.matches);
        } else {
            FilterSlots[9] = c.slot.config;
            EXPECT_EQ(FilterSlotMatches(9, c.line, PrepareFilterPattern(c.slot.config)), c.matches);
        }
    }
}

TEST(FilterSlotMatches, SlotOutsideTheTableMatchesNothing)
{
    for (TFilterConfig &slot : FilterSlots)
        slot = SlotSpec("").negated().config;
    for (const int slot : {0, 16, -1})
        EXPECT_FALSE(FilterSlotMatches(slot, "line", ""));
    EXPECT_TRUE(FilterSlotMatches(15, "line", ""));
}

TEST(FilterSlotMatches, PreparedPatternUpperCasesOnlyAToZ)
{
    EXPECT_EQ(PrepareFilterPattern(SlotSpec("abz[`{ä").config), QByteArray("ABZ[`{ä"));
    EXPECT_EQ(PrepareFilterPattern(SlotSpec("abc").caseSensitive().config), QByteArray("abc"));
}

TEST(CompiledSlotTable, GivesEveryMatchingSlotAndTheLowestEnabledColours)
{
    TFilterSlots slotTable;
    for (int n = 1; n <= FilterSlotCount; ++n) {
        InitFilterConfig(slotTable[n]);
        slotTable[n].sFilter = QStringLiteral("nothing like it %1").arg(n);
        slotTable[n].bEnabled = true;
    }
    slotTable[3].sFilter = QStringLiteral("error");
    slotTable[7].sFilter = QStringLiteral("disk");
    slotTable[12].sFilter = QStringLiteral("full");
    slotTable[12].bEnabled = false;
    const QByteArray line = "ERROR: disk full";

    const filters::CompiledSlotTable table(slotTable, LineBytes::Utf8);
    const std::uint32_t bits = table.matchBits(line);
    EXPECT_EQ(bits, SlotMaskBit(3) | SlotMaskBit(7) | SlotMaskBit(12));
    EXPECT_EQ(table.colouringSlot(bits), 3);

    slotTable[3].bEnabled = false;
    const filters::CompiledSlotTable withoutThree(slotTable, LineBytes::Utf8);
    EXPECT_EQ(withoutThree.matchBits(line), bits);
    EXPECT_EQ(withoutThree.colouringSlot(bits), 7);
    EXPECT_EQ(withoutThree.colouringSlot(SlotMaskBit(12)), 0);
}

} // namespace
