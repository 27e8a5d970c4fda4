#pragma once
// The scans behind the filter slots and the text search: all lines of the log are tested against
// one or several slots in one pass over the mapped bytes, split into runs that worker threads
// search in any order, with results that never depend on the split. The calling thread only
// waits, reports progress and asks whether to stop.
#include "engine/datadefs.h"
#include "filters/scantext.h"
#include "filters/scanworkers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace filters {

// A set of lines in [first, last), a bit per line.
class LineSet
{
public:
    LineSet() = default;
    LineSet(std::int64_t first, std::int64_t last);
    // For a scan that writes every word itself: the words are left as they come.
    struct WordsLeftUnset
    {
    };
    LineSet(std::int64_t first, std::int64_t last, WordsLeftUnset);

    std::int64_t first() const { return m_first; }
    std::int64_t last() const { return m_last; }
    bool contains(std::int64_t line) const
    {
        if (line < m_first || line >= m_last)
            return false;
        const std::uint64_t bit = std::uint64_t(line - m_base);
        return (m_words[bit / 64] >> (bit % 64)) & 1;
    }
    std::int64_t count() const;
    // The lowest line of the set at or above from, or the highest at or below from.
    std::optional<std::int64_t> nextFrom(std::int64_t from) const;
    std::optional<std::int64_t> previousFrom(std::int64_t from) const;

    // For the scan that fills the set: its words, bit (line - wordBase) for each line.
    std::int64_t wordBase() const { return m_base; }
    std::uint64_t *words() { return m_words.get(); }
    const std::uint64_t *words() const { return m_words.get(); }

private:
    std::int64_t m_first = 0, m_last = 0;
    std::int64_t m_base = 0; // m_first rounded down to a multiple of 64
    std::size_t m_wordCount = 0;
    // Hands the words back to the store they came from.
    struct ReturnWords
    {
        std::size_t count = 0;
        void operator()(std::uint64_t *words) const;
    };
    // Not a vector: fifteen sets of a large log would otherwise be zeroed on one thread first.
    std::unique_ptr<std::uint64_t[], ReturnWords> m_words;
};

enum class ScanDirection { Forward, Backward };

// Several slots compiled for one pass over the bytes: the distinct patterns of all of them are
// searched together, and each slot's result is then put together from its patterns' line sets
// by its negations and joins, exactly as CompiledSlot decides for a single line.
class SlotScanner
{
public:
    SlotScanner(const ScanText &text, const std::vector<TFilterConfig> &slots);

    // The lines of [first, last) that each slot matches, in the order of the slots given;
    // nothing when the caller asked to stop.
    std::optional<std::vector<LineSet>> scan(std::int64_t first, std::int64_t last,
                                             const ScanControl &control) const;

    struct FindOutcome
    {
        bool aborted = false;
        std::optional<std::int64_t> line;
    };
    // The first (forward) or last (backward) line of [first, last) that the first slot matches.
    FindOutcome find(std::int64_t first, std::int64_t last, ScanDirection direction,
                     const ScanControl &control) const;

private:
    struct Test
    {
        int pattern = -1; // index into m_finders; -1: found in no line
        bool negated = false;
    };
    struct Recipe
    {
        Test main;
        enum class Join { MainOnly, And, Or } join = Join::MainOnly;
        bool additionsAnd = true;
        std::vector<Test> additions; // the active ones, in entry order
    };
    Test compileTest(const QString &text, bool caseSensitive, bool negated);
    // Runs the search of one run of lines and writes each slot's words for it from out[slot],
    // the word of line first / 64 * 64; a slot whose pointer is null is left out.
    void scanRun(std::int64_t first, std::int64_t last, const std::vector<std::uint64_t *> &out) const;

    const ScanText &m_text;
    std::vector<LiteralFinder> m_finders;
    std::optional<LiteralSet> m_allFinders; // for two patterns or more: one pass for all
    std::vector<Recipe> m_recipes;
};

} // namespace filters
