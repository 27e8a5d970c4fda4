#include "filters/slotscan.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <mutex>
#include <new>

namespace filters {

namespace {

// Enough of the log to tell the words on every line from the rare ones, read in a moment.
constexpr int SamplePieces = 8;
constexpr qsizetype SamplePieceBytes = 8 * 1024;

std::uint64_t bitsBelow(std::int64_t n)
{
    return n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
}

// The words of large line sets that are no longer used, kept for the next scan: the sets of a
// large log are megabytes each, and every scan of many slots would otherwise fault them in
// afresh and hand them back to the system at its end. What is kept stays below a limit; small
// sets come and go as usual.
class SetWordStore
{
public:
    static SetWordStore &instance()
    {
        static SetWordStore store;
        return store;
    }
    ~SetWordStore()
    {
        for (const Block &block : m_blocks)
            delete[] block.words;
    }
    std::uint64_t *take(std::size_t count)
    {
        if (count >= SmallestKeptWords) {
            const std::lock_guard lock(m_mutex);
            // Sets of one log have one size, so an exact fit is the rule.
            const auto kept = std::find_if(m_blocks.begin(), m_blocks.end(),
                                           [&](const Block &block) { return block.count == count; });
            if (kept != m_blocks.end()) {
                std::uint64_t *const words = kept->words;
                m_keptWords -= count;
                m_blocks.erase(kept);
                return words;
            }
        }
        return new std::uint64_t[count];
    }
    void give(std::uint64_t *words, std::size_t count)
    {
        if (count < SmallestKeptWords || count > KeptWords) {
            delete[] words;
            return;
        }
        const std::lock_guard lock(m_mutex);
        try {
            m_blocks.push_back({words, count});
        } catch (const std::bad_alloc &) {
            delete[] words; // called from a destructor: nothing may be thrown
            return;
        }
        m_keptWords += count;
        // The oldest go first, so that the last scan's sets are what stays.
        while (m_keptWords > KeptWords) {
            delete[] m_blocks.front().words;
            m_keptWords -= m_blocks.front().count;
            m_blocks.erase(m_blocks.begin());
        }
    }

private:
    static constexpr std::size_t KeptWords = (std::size_t(64) << 20) / sizeof(std::uint64_t);
    static constexpr std::size_t SmallestKeptWords = (std::size_t(256) << 10) / sizeof(std::uint64_t);
    struct Block
    {
        std::uint64_t *words;
        std::size_t count;
    };
    std::mutex m_mutex;
    std::vector<Block> m_blocks;
    std::size_t m_keptWords = 0;
};

} // namespace

void LineSet::ReturnWords::operator()(std::uint64_t *words) const
{
    if (words)
        SetWordStore::instance().give(words, count);
}

LineSet::LineSet(std::int64_t first, std::int64_t last, WordsLeftUnset)
    : m_first(first)
    , m_last(std::max(first, last))
    , m_base(first / 64 * 64)
    , m_wordCount(std::size_t((m_last - m_base + 63) / 64))
    , m_words(SetWordStore::instance().take(m_wordCount), ReturnWords{m_wordCount})
{
}

LineSet::LineSet(std::int64_t first, std::int64_t last)
    : LineSet(first, last, WordsLeftUnset{})
{
    std::fill_n(m_words.get(), m_wordCount, 0);
}

std::int64_t LineSet::count() const
{
    std::int64_t n = 0;
    for (std::size_t w = 0; w < m_wordCount; ++w)
        n += std::popcount(m_words[w]);
    return n;
}

std::optional<std::int64_t> LineSet::nextFrom(std::int64_t from) const
{
    from = std::max(from, m_first);
    if (from >= m_last)
        return std::nullopt;
    std::size_t w = std::size_t((from - m_base) / 64);
    std::uint64_t word = m_words[w] & ~bitsBelow((from - m_base) % 64);
    while (word == 0) {
        if (++w == m_wordCount)
            return std::nullopt;
        word = m_words[w];
    }
    const std::int64_t line = m_base + std::int64_t(w) * 64 + std::countr_zero(word);
    return line < m_last ? std::optional(line) : std::nullopt;
}

std::optional<std::int64_t> LineSet::previousFrom(std::int64_t from) const
{
    from = std::min(from, m_last - 1);
    if (from < m_first)
        return std::nullopt;
    std::size_t w = std::size_t((from - m_base) / 64);
    std::uint64_t word = m_words[w] & bitsBelow((from - m_base) % 64 + 1);
    while (word == 0) {
        if (w-- == 0)
            return std::nullopt;
        word = m_words[w];
    }
    const std::int64_t line = m_base + std::int64_t(w) * 64 + 63 - std::countl_zero(word);
    return line >= m_first ? std::optional(line) : std::nullopt;
}

SlotScanner::SlotScanner(const ScanText &text, const std::vector<TFilterConfig> &configs)
    : m_text(text)
{
    for (const TFilterConfig &slot : configs) {
        Recipe recipe;
        recipe.main = compileTest(slot.sFilter, slot.bCase, slot.bNot);
        if (slot.bAddFilter) {
            recipe.join = slot.bAddFilterAnd ? Recipe::Join::And : Recipe::Join::Or;
            recipe.additionsAnd = slot.bAddAnd;
            for (const TAddFilter &entry : slot.aAddFilter)
                if (entry.bAct && !entry.sFilter.isEmpty())
                    recipe.additions.push_back(compileTest(entry.sFilter, entry.bCase, entry.bNot));
        }
        m_recipes.push_back(std::move(recipe));
    }
    // One finder's search skips the rest of a line after a hit, which a shared pass cannot.
    if (m_finders.size() >= 2)
        m_allFinders.emplace(m_finders, m_text.sample(SamplePieces, SamplePieceBytes));
}

// Slots that share a pattern (the same bytes and the same case rule) search it once.
SlotScanner::Test SlotScanner::compileTest(const QString &text, bool caseSensitive, bool negated)
{
    LiteralFinder finder = compilePattern(text, caseSensitive, m_text.lineBytes());
    if (finder.findsNothing())
        return {-1, negated};
    for (std::size_t p = 0; p < m_finders.size(); ++p)
        if (m_finders[p].foldsLetters() == finder.foldsLetters() && m_finders[p].needle() == finder.needle())
            return {int(p), negated};
    m_finders.push_back(std::move(finder));
    return {int(m_finders.size() - 1), negated};
}

void SlotScanner::scanRun(std::int64_t first, std::int64_t last, const std::vector<std::uint64_t *> &out) const
{
    const std::int64_t base = first / 64 * 64;
    const std::size_t wordCount = std::size_t((last - base + 63) / 64);
    // Each pattern's words of the run, one after the other.
    std::vector<std::uint64_t> found(m_finders.size() * wordCount, 0);
    const auto patternWords = [&](std::size_t pattern) { return found.data() + pattern * wordCount; };
    if (m_allFinders) {
        std::vector<LineBitsView> views;
        for (std::size_t p = 0; p < m_finders.size(); ++p)
            views.push_back({patternWords(p), base});
        m_text.markLinesHolding(*m_allFinders, first, last, views);
    } else if (!m_finders.empty()) {
        m_text.markLinesHolding(m_finders.front(), first, last, {patternWords(0), base});
    }
    // A test's words: the pattern's, or none for a pattern found in no line; negated as asked.
    struct TestWords
    {
        const std::uint64_t *words;
        std::uint64_t flip;
        std::uint64_t operator[](std::size_t w) const { return (words ? words[w] : 0) ^ flip; }
    };
    const auto testWords = [&](const Test &test) {
        return TestWords{test.pattern < 0 ? nullptr : patternWords(std::size_t(test.pattern)),
                         test.negated ? ~std::uint64_t(0) : 0};
    };
    // The lines of a word that belong to the run; negations must not reach the others. Only
    // the first and the last word hold lines outside it.
    const auto valid = [&](std::size_t w) {
        const std::int64_t from = base + std::int64_t(w) * 64;
        return ~bitsBelow(std::max<std::int64_t>(first - from, 0)) & bitsBelow(last - from);
    };
    std::array<TestWords, AddFilterCount> additions{};
    for (std::size_t s = 0; s < m_recipes.size(); ++s) {
        const Recipe &recipe = m_recipes[s];
        std::uint64_t *const bits = out[s];
        if (!bits || wordCount == 0)
            continue;
        const TestWords main = testWords(recipe.main);
        const std::size_t additionCount =
            recipe.join == Recipe::Join::MainOnly ? 0 : std::min(recipe.additions.size(), additions.size());
        for (std::size_t a = 0; a < additionCount; ++a)
            additions[a] = testWords(recipe.additions[a]);
        if (additionCount == 0) {
            for (std::size_t w = 0; w < wordCount; ++w)
                bits[w] = main[w];
        } else {
            const bool both = recipe.join == Recipe::Join::And;
            for (std::size_t w = 0; w < wordCount; ++w) {
                std::uint64_t joined = recipe.additionsAnd ? ~std::uint64_t(0) : 0;
                for (std::size_t a = 0; a < additionCount; ++a)
                    joined = recipe.additionsAnd ? joined & additions[a][w] : joined | additions[a][w];
                bits[w] = both ? main[w] & joined : main[w] | joined;
            }
        }
        bits[0] &= valid(0);
        bits[wordCount - 1] &= valid(wordCount - 1);
    }
}

std::optional<std::vector<LineSet>> SlotScanner::scan(std::int64_t first, std::int64_t last,
                                                      const ScanControl &control) const
{
    std::vector<LineSet> sets;
    if (first >= last || m_recipes.empty()) {
        for (std::size_t s = 0; s < m_recipes.size(); ++s)
            sets.emplace_back(first, last);
        return sets;
    }
    // The runs cover [first, last) and their words, so every word is written once.
    for (std::size_t s = 0; s < m_recipes.size(); ++s)
        sets.emplace_back(first, last, LineSet::WordsLeftUnset{});
    const std::vector<std::int64_t> borders = m_text.pieceBorders(first, last, control.pieceBytes);
    ScanTasks tasks;
    tasks.count = borders.size() - 1;
    tasks.lines = [&](std::size_t t) { return borders[t + 1] - borders[t]; };
    tasks.run = [&](std::size_t t) {
        // Inner borders are multiples of 64, so each run owns its words of every set.
        std::vector<std::uint64_t *> out;
        for (LineSet &set : sets)
            out.push_back(set.words() + (borders[t] / 64 * 64 - set.wordBase()) / 64);
        scanRun(borders[t], borders[t + 1], out);
    };
    if (!runScanTasks(tasks, control))
        return std::nullopt;
    return sets;
}

SlotScanner::FindOutcome SlotScanner::find(std::int64_t first, std::int64_t last, ScanDirection direction,
                                           const ScanControl &control) const
{
    if (first >= last || m_recipes.empty())
        return {};
    const bool forward = direction == ScanDirection::Forward;
    const std::vector<std::int64_t> borders = m_text.pieceBorders(first, last, control.pieceBytes);
    const std::size_t runs = borders.size() - 1;
    // Tasks are taken in the order of the search; once one has found a line, the tasks after
    // it are left out and those before it still run, so the answer is the nearest line.
    const auto runOf = [&](std::size_t task) { return forward ? task : runs - 1 - task; };
    std::vector<std::int64_t> hits(runs, -1);
    std::atomic<std::size_t> nearestTask{runs};
    ScanTasks tasks;
    tasks.count = runs;
    tasks.lines = [&](std::size_t t) { return borders[runOf(t) + 1] - borders[runOf(t)]; };
    tasks.skip = [&](std::size_t t) { return t > nearestTask.load(std::memory_order_relaxed); };
    tasks.run = [&](std::size_t t) {
        const std::size_t run = runOf(t);
        LineSet set(borders[run], borders[run + 1], LineSet::WordsLeftUnset{});
        std::vector<std::uint64_t *> out(m_recipes.size(), nullptr);
        out[0] = set.words();
        scanRun(borders[run], borders[run + 1], out);
        const std::optional<std::int64_t> line = forward ? set.nextFrom(set.first()) : set.previousFrom(set.last() - 1);
        if (!line)
            return;
        hits[run] = *line;
        std::size_t nearest = nearestTask.load();
        while (t < nearest && !nearestTask.compare_exchange_weak(nearest, t)) {
        }
    };
    if (!runScanTasks(tasks, control))
        return {true, std::nullopt};
    const std::size_t nearest = nearestTask.load();
    if (nearest == runs)
        return {};
    return {false, hits[runOf(nearest)]};
}

} // namespace filters
