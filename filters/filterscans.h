#pragma once
// The data half of applying filter slots: the scans that fill the filter result and the search
// result, the jump to a slot's next match, the recount and the resets. The main window wraps
// them in the wait window and shows what they return; they touch no widget. Their long loops
// run on worker threads; while workers write the line records no events are processed, as the
// grid painter writes them too on the calling thread.
#include "engine/datadefs.h"
#include "filters/slotscan.h"

#include <cstdint>
#include <optional>

class TTextList;

namespace filters {

// The shared data the routines work on; the main window passes the globals.
struct FilterData
{
    const TTextList &Text;
    TStringObjectArray &Records; // record i describes line i
    TCardinalArray &FilterResult;
    TCardinalArray &SearchResult;
    TFilterSlots &Slots;
    bool &AreaInFilterResult;
};

// What ApplyFilterSlot does with a click before any scan.
enum class SlotClickCheck {
    Scan,       // apply or remove
    PressAgain, // a frozen slot stays pressed
    Release,    // nothing to apply: no line, no pattern, or not enabled
};
// A slot emptied or disabled while applied can still be removed: the pattern and the enabled
// flag are looked at only when applying.
SlotClickCheck ApplyFilterSlotCheck(const TFilterConfig &Slot, bool Down, std::int64_t LineCount);

struct SearchModeScanOutcome
{
    bool Aborted = false;
    std::uint32_t Released = 0; // mask bits of the slots whose buttons are to be released
    int PressedAgain = 0;       // the slot whose button is to be pressed again; 0: none
};

struct SearchModeSwitchOutcome
{
    std::uint32_t Frozen = 0;   // switched on: the slots now frozen (their border turns blue)
    std::uint32_t Kept = 0;     // switched off: the frozen applied slots that stay applied
    std::uint32_t Released = 0; // switched off: the slots whose buttons are to be released
};

struct JumpOutcome
{
    bool Walked = false;              // false: no row to walk (an empty list)
    bool Aborted = false;             // the caller asked to stop
    std::optional<std::int64_t> Row;  // the matching row
    std::int64_t EndRow = -1;         // without a match: the row where the walk ended
};

class FilterScans
{
public:
    FilterScans(const FilterData &data, ScanControl control = {});

    // Applies (Down) or removes slot n. Applying merges the slot's hits from StartLine on into
    // the filter result in one ascending pass and sets iCount to the lines the slot collected;
    // false when the caller asked to stop, which changes nothing.
    bool ScanFilterMode(int Slot, bool Down, std::int32_t StartLine);
    // Applies several slots (mask bits) in one pass over the bytes, with the result of applying
    // them one after the other in slot order: for re-applying every applied slot at once.
    bool ScanFilterModeSlots(std::uint32_t SlotMask, std::int32_t StartLine);
    // The removal half of ScanFilterMode.
    void RemoveSlotFromResult(int Slot);

    // In search-result mode: narrows the filter result to the lines slot n matches (Down), or
    // gives the search result the whole filter result back. ButtonsDown: mask bits of the slots
    // whose buttons are down. Sets iCount to the lines of this application.
    SearchModeScanOutcome ScanSearchMode(int Slot, bool Down, std::uint32_t ButtonsDown);
    // The data half of switching search-result mode. Switching on takes the context lines out
    // of the filter result first (HasContextLines is cleared then), so none is copied; switching
    // off takes them out of the search result and drops lines that no kept slot holds (unless
    // an area was copied there).
    SearchModeSwitchOutcome SwitchSearchResultMode(bool On, std::uint32_t ButtonsDown, bool &HasContextLines);

    // The next (or, Backward, the previous) row of the walked list that slot n matches, from
    // the row after (before) CurrentRow; -1 means no row is selected. The walk covers every
    // line, or the search result in search-result mode, forward with a wrap to row 0, backward
    // down to row 0, and tests each row at most once.
    JumpOutcome JumpToSlotMatch(int Slot, bool Backward, std::int64_t CurrentRow, bool SearchMode);

    // Counts the hits of the applied slots (mask bits) again, each with its own pattern: over
    // every line, or over the search result in search-result mode. Every other count is 0.
    bool RecountFilterHits(std::uint32_t AppliedSlots, bool SearchMode);

    // Forgets every hit: the slot states, the filter result and every line's bits.
    void ResetMatchBits();
    // The slots' applied and frozen states and counts.
    void ResetFilterSlotStates();
    void ClearFilterResult();

private:
    bool mergeHits(std::uint32_t slotMask, std::int32_t startLine, const std::vector<LineSet> &hits);
    void renumber(const TCardinalArray &list);
    // Whether each listed line passes the slot; nothing when the caller asked to stop.
    std::optional<std::vector<char>> testListed(const TCardinalArray &list, const TFilterConfig &slot) const;

    FilterData m_data;
    ScanControl m_control;
};

} // namespace filters
