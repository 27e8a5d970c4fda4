#include "filters/filterscans.h"

#include "engine/clTextList.h"
#include "filters/compiledslot.h"
#include "filters/contextlines.h"

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <memory>
#include <mutex>
#include <span>

namespace filters {

namespace {

// Lines tested per piece of work when listed lines are tested one by one.
constexpr std::size_t ListedLinesPerTask = 16384;

// Progress of the loops that run on the calling thread, reported at most every 100 ms; the
// clock is read only every few thousand steps.
class ProgressTicker
{
public:
    ProgressTicker(const ScanControl &control, std::int64_t total)
        : m_control(control)
        , m_total(total)
    {
        m_clock.start();
    }
    void step(std::int64_t index)
    {
        if ((index & 0xFFFF) != 0 || !m_control.progress || m_clock.elapsed() < 100)
            return;
        m_control.progress(index, m_total);
        m_clock.restart();
    }

private:
    const ScanControl &m_control;
    std::int64_t m_total;
    QElapsedTimer m_clock;
};

std::vector<int> slotsOf(std::uint32_t mask)
{
    std::vector<int> slotNumbers;
    for (int n = 1; n <= FilterSlotCount; ++n)
        if (mask & SlotMaskBit(n))
            slotNumbers.push_back(n);
    return slotNumbers;
}

// Sets the bits, writing the record only when it changes.
void addBits(std::uint32_t &field, std::uint32_t bits)
{
    if ((field & bits) != bits)
        field |= bits;
}

} // namespace

SlotClickCheck ApplyFilterSlotCheck(const TFilterConfig &Slot, bool Down, std::int64_t LineCount)
{
    if (Slot.bFixed)
        return SlotClickCheck::PressAgain;
    if (LineCount <= 0)
        return SlotClickCheck::Release;
    if (Down && (Slot.sFilter.isEmpty() || !Slot.bEnabled))
        return SlotClickCheck::Release;
    return SlotClickCheck::Scan;
}

FilterScans::FilterScans(const FilterData &data, ScanControl control)
    : m_data(data)
    , m_control(std::move(control))
{
}

bool FilterScans::ScanFilterMode(int Slot, bool Down, std::int32_t StartLine)
{
    if (!Down) {
        RemoveSlotFromResult(Slot);
        return true;
    }
    return ScanFilterModeSlots(SlotMaskBit(Slot), StartLine);
}

bool FilterScans::ScanFilterModeSlots(std::uint32_t SlotMask, std::int32_t StartLine)
{
    const std::vector<int> slotNumbers = slotsOf(SlotMask);
    std::vector<TFilterConfig> configs;
    for (const int n : slotNumbers)
        configs.push_back(m_data.Slots[n]);
    const ScanText text(m_data.Text);
    const std::int64_t first = std::max<std::int32_t>(StartLine, 0);
    const std::int64_t last = std::max<std::int64_t>(first, std::int64_t(m_data.Records.size()));
    const std::optional<std::vector<LineSet>> hits = SlotScanner(text, configs).scan(first, last, m_control);
    if (!hits)
        return false;
    return mergeHits(SlotMask, std::int32_t(first), *hits);
}

// The filter result's ascending merge: the entries below the start line stay, then every line
// from there that a slot hits or that is still listed for another reason, each once. Pieces of
// lines are merged on worker threads: a piece decides which of its lines stay listed, writing
// their bits, and as soon as the pieces before it have their rows it gets its own and writes
// them, mostly while its records are still in the cache.
bool FilterScans::mergeHits(std::uint32_t slotMask, std::int32_t startLine, const std::vector<LineSet> &hits)
{
    const std::vector<int> slotNumbers = slotsOf(slotMask);
    TStringObjectArray &records = m_data.Records;
    const std::int64_t last = std::int64_t(records.size());
    const std::int64_t base = std::int64_t(startLine) / 64 * 64; // where the hit sets' words begin

    // The entries kept are the old list's beginning, so the old list becomes the new one: its
    // storage is reused and its later entries are written over.
    TCardinalArray merged = std::move(m_data.FilterResult);
    const auto keptEnd = std::find_if(merged.begin(), merged.end(),
                                      [&](std::uint32_t line) { return line >= std::uint32_t(startLine); });
    const auto keptCount = std::size_t(keptEnd - merged.begin());
    std::vector<std::int32_t> counts(slotNumbers.size(), 0);
    // Each slot's place in the counts, by its mask bit: a count costs a step per bit set.
    std::array<std::uint8_t, FilterSlotCount> countIndex{};
    for (std::size_t k = 0; k < slotNumbers.size(); ++k)
        countIndex[std::size_t(slotNumbers[k] - 1)] = std::uint8_t(k);
    const auto countSlotsOf = [&](std::uint32_t bits, std::int32_t *into) {
        for (bits &= slotMask & AllSlotMaskBits; bits != 0; bits &= bits - 1)
            ++into[countIndex[std::size_t(std::countr_zero(bits))]];
    };
    for (const std::uint32_t line : std::span(merged.data(), keptCount))
        if (line < records.size())
            countSlotsOf(records[line].iShowBits, counts.data());

    // Room for every line that can be listed; what is not written is never touched. The old
    // entries stay as they are until rows are written over them.
    const std::size_t oldSize = merged.size();
    const std::size_t room = keptCount + std::size_t(std::max<std::int64_t>(0, last - startLine));
    if (merged.size() < room)
        merged.resize(room);

    // Pieces of whole words, so that they never share a word of the hit sets.
    const std::int64_t linesPerPiece = std::max<std::int64_t>(64, (m_control.pieceLines + 63) / 64 * 64);
    const std::size_t wordsPerPiece = std::size_t(linesPerPiece / 64);
    const auto pieceCount =
        std::size_t(std::max<std::int64_t>(0, (last - base + linesPerPiece - 1) / linesPerPiece));
    std::vector<std::int32_t> pieceCounts(pieceCount * slotNumbers.size(), 0);
    std::vector<std::uint64_t> listedBits(pieceCount * wordsPerPiece, 0);
    std::vector<std::int64_t> listedCounts(pieceCount, 0), firstRows(pieceCount, 0);
    // Rows are handed out in piece order: a piece that has decided takes its rows, and those of
    // the decided pieces after it, once every piece before it has; nobody waits for another.
    std::mutex numbering;
    std::vector<char> decided(pieceCount, 0);
    std::size_t nextToNumber = 0;
    std::int64_t nextRow = std::int64_t(keptCount);

    const auto pieceStart = [&](std::size_t t) { return base + std::int64_t(t) * linesPerPiece; };
    const auto pieceEnd = [&](std::size_t t) { return std::min(pieceStart(t) + linesPerPiece, last); };
    // Which lines of the piece stay listed, with their new bits written to the records.
    const auto decide = [&](std::size_t t) {
        // Counted here and stored at the end: neighbouring pieces' counts share cache lines.
        std::array<std::int32_t, FilterSlotCount> slotCounts{};
        std::int64_t listedCount = 0;
        std::uint64_t *const listed = listedBits.data() + t * wordsPerPiece;
        // Sixty-four lines at a time: the slots' hit bits are turned into one mask per line, and a
        // line without a hit costs only the look at its record.
        std::array<std::uint32_t, 64> lineHits{};
        for (std::int64_t wordStart = pieceStart(t); wordStart < pieceEnd(t); wordStart += 64) {
            const std::size_t w = std::size_t((wordStart - base) / 64);
            std::uint64_t anyHit = 0;
            for (std::size_t k = 0; k < slotNumbers.size(); ++k) {
                const std::uint64_t word = hits[k].words()[w];
                anyHit |= word;
                const std::uint32_t slotBit = SlotMaskBit(slotNumbers[k]);
                std::int32_t found = 0;
                for (std::uint64_t bits = word; bits != 0; bits &= bits - 1, ++found)
                    lineHits[std::size_t(std::countr_zero(bits))] |= slotBit;
                slotCounts[k] += found;
            }
            const std::int64_t from = std::max<std::int64_t>(wordStart, startLine);
            const std::int64_t to = std::min(wordStart + 64, pieceEnd(t));
            std::uint64_t listedWord = 0;
            for (std::int64_t i = from; i < to; ++i) {
                TStringObject &record = records[std::size_t(i)];
                const std::size_t j = std::size_t(i - wordStart);
                // A line the slot holds already counts without a test, as before.
                const std::uint32_t held = record.iMatchBits & record.iShowBits & slotMask;
                if (((anyHit >> j) & 1) == 0 && held == 0) {
                    listedWord |= std::uint64_t(record.iShowBits != 0) << j;
                    continue;
                }
                countSlotsOf(held & ~lineHits[j], slotCounts.data());
                const std::uint32_t hitBits = held | lineHits[j];
                lineHits[j] = 0;
                addBits(record.iMatchBits, hitBits);
                addBits(record.iShowBits, hitBits);
                listedWord |= std::uint64_t(1) << j;
            }
            listed[(wordStart - pieceStart(t)) / 64] = listedWord;
            listedCount += std::popcount(listedWord);
        }
        std::copy_n(slotCounts.begin(), slotNumbers.size(),
                    pieceCounts.begin() + std::ptrdiff_t(t * slotNumbers.size()));
        listedCounts[t] = listedCount;
    };
    const auto number = [&](std::size_t t) {
        std::int64_t row = firstRows[t];
        const std::uint64_t *const listed = listedBits.data() + t * wordsPerPiece;
        for (std::int64_t wordStart = pieceStart(t); wordStart < pieceEnd(t); wordStart += 64)
            for (std::uint64_t bits = listed[(wordStart - pieceStart(t)) / 64]; bits != 0; bits &= bits - 1) {
                const std::int64_t line = wordStart + std::countr_zero(bits);
                merged[std::size_t(row)] = std::uint32_t(line);
                std::int32_t &position = records[std::size_t(line)].iResultPos;
                if (position != std::int32_t(row))
                    position = std::int32_t(row);
                ++row;
            }
    };
    ScanTasks tasks;
    tasks.count = pieceCount;
    tasks.lines = [&](std::size_t t) { return pieceEnd(t) - std::max<std::int64_t>(pieceStart(t), startLine); };
    tasks.run = [&](std::size_t t) {
        decide(t);
        std::size_t from, to; // the pieces whose rows this task writes: usually its own only
        {
            const std::lock_guard lock(numbering);
            decided[t] = 1;
            from = nextToNumber;
            for (; nextToNumber < pieceCount && decided[nextToNumber]; ++nextToNumber) {
                firstRows[nextToNumber] = nextRow;
                nextRow += listedCounts[nextToNumber];
            }
            to = nextToNumber;
        }
        for (std::size_t n = from; n < to; ++n)
            number(n);
    };
    // Once the records are being written the merge runs to its end: stopping halfway would
    // leave lines with bits that the list does not show. No events are processed meanwhile, so
    // no repaint reads or writes a record that a worker is writing.
    ScanControl unstoppable = m_control;
    unstoppable.abortRequested = nullptr;
    unstoppable.progress = nullptr;
    runScanTasks(tasks, unstoppable);

    const std::size_t total = std::size_t(nextRow);
    for (std::size_t t = 0; t < pieceCount; ++t)
        for (std::size_t k = 0; k < slotNumbers.size(); ++k)
            counts[k] += pieceCounts[t * slotNumbers.size() + k];
    // A count is what the slot holds now, so it falls as well as grows.
    for (std::size_t k = 0; k < slotNumbers.size(); ++k)
        m_data.Slots[slotNumbers[k]].iCount = counts[k];
    if (total == 0) { // an empty list leaves the old one: no row was written
        merged.resize(oldSize);
        m_data.FilterResult = std::move(merged);
        return true;
    }
    merged.resize(total);
    for (std::size_t row = 0; row < keptCount; ++row)
        if (merged[row] < records.size() && records[merged[row]].iResultPos != std::int32_t(row))
            records[merged[row]].iResultPos = std::int32_t(row);
    m_data.FilterResult = std::move(merged);
    return true;
}

void FilterScans::renumber(const TCardinalArray &list)
{
    for (std::size_t row = 0; row < list.size(); ++row) {
        if (list[row] >= m_data.Records.size())
            continue;
        std::int32_t &position = m_data.Records[list[row]].iResultPos;
        if (position != std::int32_t(row))
            position = std::int32_t(row);
    }
}

void FilterScans::RemoveSlotFromResult(int Slot)
{
    const std::uint32_t mask = SlotMaskBit(Slot);
    m_data.Slots[Slot].iCount = 0;
    TCardinalArray kept;
    kept.reserve(m_data.FilterResult.size());
    ProgressTicker progress(m_control, std::int64_t(m_data.FilterResult.size()));
    for (std::size_t row = 0; row < m_data.FilterResult.size(); ++row) {
        progress.step(std::int64_t(row));
        const std::uint32_t line = m_data.FilterResult[row];
        if (line >= m_data.Records.size())
            continue;
        TStringObject &record = m_data.Records[line];
        record.iShowBits &= ~mask;
        if (record.iShowBits != 0) {
            record.iResultPos = std::int32_t(kept.size());
            kept.push_back(line);
        }
    }
    m_data.FilterResult = std::move(kept);
}

std::optional<std::vector<char>> FilterScans::testListed(const TCardinalArray &list, const TFilterConfig &slot) const
{
    const ScanText text(m_data.Text);
    const CompiledSlot compiled(slot, text.lineBytes());
    std::vector<char> passed(list.size(), 0);
    const TStringObjectArray &records = m_data.Records;
    ScanTasks tasks;
    tasks.count = (list.size() + ListedLinesPerTask - 1) / ListedLinesPerTask;
    tasks.lines = [&](std::size_t t) {
        return std::int64_t(std::min(list.size(), (t + 1) * ListedLinesPerTask) - t * ListedLinesPerTask);
    };
    tasks.run = [&](std::size_t t) {
        const std::size_t end = std::min(list.size(), (t + 1) * ListedLinesPerTask);
        for (std::size_t row = t * ListedLinesPerTask; row < end; ++row) {
            if (list[row] >= records.size())
                continue;
            const TStringObject &record = records[list[row]];
            passed[row] = text.lineMatches(record.iLine, record.iChunk, compiled);
        }
    };
    if (!runScanTasks(tasks, m_control))
        return std::nullopt;
    return passed;
}

SearchModeScanOutcome FilterScans::ScanSearchMode(int Slot, bool Down, std::uint32_t ButtonsDown)
{
    const std::uint32_t mask = SlotMaskBit(Slot);
    TCardinalArray &filterResult = m_data.FilterResult;
    std::optional<std::vector<char>> passed;
    if (Down) {
        passed = testListed(filterResult, m_data.Slots[Slot]);
        if (!passed)
            return {true, 0, 0};
    }

    SearchModeScanOutcome outcome;
    int pushedOut = 0;
    for (int m = 1; m <= FilterSlotCount; ++m) {
        if (m == Slot || m_data.Slots[m].bFixed || !(ButtonsDown & SlotMaskBit(m)))
            continue;
        outcome.Released |= SlotMaskBit(m);
        m_data.Slots[m].bActive = false;
        pushedOut = m;
    }

    if (!Down) {
        for (std::size_t row = 0; row < filterResult.size(); ++row) {
            if (filterResult[row] >= m_data.Records.size())
                continue;
            TStringObject &record = m_data.Records[filterResult[row]];
            record.iShowBits &= ~mask;
            record.iResultPos = std::int32_t(row);
        }
        m_data.SearchResult = filterResult;
        return outcome;
    }

    TCardinalArray narrowed;
    for (std::size_t row = 0; row < filterResult.size(); ++row) {
        if (!(*passed)[row])
            continue;
        TStringObject &record = m_data.Records[filterResult[row]];
        addBits(record.iMatchBits, mask);
        addBits(record.iShowBits, mask);
        record.iResultPos = std::int32_t(narrowed.size());
        narrowed.push_back(filterResult[row]);
    }
    // This application's lines alone: a slot applied again never keeps an old count.
    m_data.Slots[Slot].iCount = std::int32_t(narrowed.size());
    if (!narrowed.empty()) {
        m_data.SearchResult = std::move(narrowed);
    } else if (pushedOut != 0) {
        outcome.PressedAgain = pushedOut;
        m_data.Slots[pushedOut].bActive = true;
    }
    return outcome;
}

SearchModeSwitchOutcome FilterScans::SwitchSearchResultMode(bool On, std::uint32_t ButtonsDown, bool &HasContextLines)
{
    SearchModeSwitchOutcome outcome;
    TFilterSlots &table = m_data.Slots;
    if (On) {
        if (m_data.FilterResult.empty())
            return outcome;
        RemoveContextLines(m_data.FilterResult, m_data.Records, HasContextLines);
        m_data.SearchResult = m_data.FilterResult;
        for (int n = 1; n <= FilterSlotCount; ++n)
            if (ButtonsDown & SlotMaskBit(n)) {
                table[n].bFixed = true;
                outcome.Frozen |= SlotMaskBit(n);
            }
        return outcome;
    }

    RemoveContextLines(m_data.SearchResult, m_data.Records, HasContextLines);
    for (int n = 1; n <= FilterSlotCount; ++n) {
        if (table[n].bFixed && table[n].bActive) {
            outcome.Kept |= SlotMaskBit(n);
        } else if (!table[n].bFixed) {
            outcome.Released |= SlotMaskBit(n);
            table[n].bActive = false;
        }
        table[n].bFixed = false;
    }
    // Lines that only the released slotNumbers or context lines held leave the list, so nothing
    // stands in it uncoloured as if it were a hit; a copied area keeps its lines.
    TCardinalArray kept;
    kept.reserve(m_data.FilterResult.size());
    for (const std::uint32_t line : m_data.FilterResult) {
        if (line >= m_data.Records.size())
            continue;
        TStringObject &record = m_data.Records[line];
        record.iShowBits &= outcome.Kept;
        if (record.iShowBits != 0 || m_data.AreaInFilterResult)
            kept.push_back(line);
    }
    m_data.FilterResult = std::move(kept);
    renumber(m_data.FilterResult);
    m_data.SearchResult.clear();
    return outcome;
}

JumpOutcome FilterScans::JumpToSlotMatch(int Slot, bool Backward, std::int64_t CurrentRow, bool SearchMode)
{
    const TCardinalArray &list = m_data.SearchResult;
    const std::int64_t n = SearchMode ? std::int64_t(list.size()) : std::int64_t(m_data.Records.size());
    JumpOutcome outcome;
    if (n == 0)
        return outcome;
    outcome.Walked = true;
    const std::int64_t r = std::clamp<std::int64_t>(CurrentRow, -1, n - 1);
    const std::int64_t start = Backward ? (r > 0 ? r - 1 : n - 1) : (r < n - 1 ? r + 1 : 0);
    outcome.EndRow = Backward ? 0 : r;

    // The walk as row ranges in walking order: forward up to the end and on from row 0 until
    // the current row comes round again; backward down to row 0, or to the row after the
    // current one when the walk began at the last row. Each row is tested once at most.
    struct Range
    {
        std::int64_t first, last;
    };
    std::vector<Range> ranges;
    if (start == r) {
        ranges.push_back({start, start + 1});
    } else if (!Backward) {
        ranges.push_back({start, r >= 0 && start < r ? r : n});
        if (r >= 0 && start > r)
            ranges.push_back({0, r});
    } else {
        ranges.push_back({r >= 0 && start >= r ? r + 1 : 0, start + 1});
    }

    const ScanDirection direction = Backward ? ScanDirection::Backward : ScanDirection::Forward;
    const TFilterConfig &slot = m_data.Slots[Slot];
    if (!SearchMode) {
        const ScanText text(m_data.Text);
        const SlotScanner scanner(text, {slot});
        for (const Range &range : ranges) {
            const SlotScanner::FindOutcome found = scanner.find(range.first, range.last, direction, m_control);
            if (found.aborted || found.line) {
                outcome.Aborted = found.aborted;
                outcome.Row = found.line;
                return outcome;
            }
        }
        return outcome;
    }
    const ScanText text(m_data.Text);
    const CompiledSlot compiled(slot, text.lineBytes());
    const auto matches = [&](std::int64_t row) {
        const std::uint32_t line = list[std::size_t(row)];
        if (line >= m_data.Records.size())
            return false;
        const TStringObject &record = m_data.Records[line];
        return text.lineMatches(record.iLine, record.iChunk, compiled);
    };
    for (const Range &range : ranges) {
        for (std::int64_t k = 0; k < range.last - range.first; ++k) {
            const std::int64_t row = Backward ? range.last - 1 - k : range.first + k;
            if (matches(row)) {
                outcome.Row = row;
                return outcome;
            }
        }
    }
    return outcome;
}

bool FilterScans::RecountFilterHits(std::uint32_t AppliedSlots, bool SearchMode)
{
    const std::vector<int> slotNumbers = slotsOf(AppliedSlots);
    std::vector<std::int32_t> counts(slotNumbers.size(), 0);
    if (!SearchMode) {
        std::vector<TFilterConfig> configs;
        for (const int n : slotNumbers)
            configs.push_back(m_data.Slots[n]);
        const ScanText text(m_data.Text);
        const std::optional<std::vector<LineSet>> hits =
            SlotScanner(text, configs).scan(0, std::int64_t(m_data.Records.size()), m_control);
        if (!hits)
            return false;
        for (std::size_t k = 0; k < slotNumbers.size(); ++k)
            counts[k] = std::int32_t((*hits)[k].count());
    } else {
        for (std::size_t k = 0; k < slotNumbers.size(); ++k) {
            const std::optional<std::vector<char>> passed = testListed(m_data.SearchResult, m_data.Slots[slotNumbers[k]]);
            if (!passed)
                return false;
            counts[k] = std::int32_t(std::count(passed->begin(), passed->end(), 1));
        }
    }
    for (int n = 1; n <= FilterSlotCount; ++n)
        m_data.Slots[n].iCount = 0;
    for (std::size_t k = 0; k < slotNumbers.size(); ++k)
        m_data.Slots[slotNumbers[k]].iCount = counts[k];
    return true;
}

void FilterScans::ResetFilterSlotStates()
{
    for (TFilterConfig &slot : m_data.Slots) {
        slot.bActive = false;
        slot.bFixed = false;
        slot.iCount = 0;
    }
}

void FilterScans::ClearFilterResult()
{
    m_data.FilterResult.clear();
    m_data.AreaInFilterResult = false;
}

void FilterScans::ResetMatchBits()
{
    ResetFilterSlotStates();
    ClearFilterResult();
    m_data.SearchResult.clear();
    // Only records that hold a bit are written, so a large untouched log stays untouched.
    for (TStringObject &record : m_data.Records) {
        if (record.iMatchBits != 0)
            record.iMatchBits = 0;
        if (record.iShowBits != 0)
            record.iShowBits = 0;
    }
}

} // namespace filters
