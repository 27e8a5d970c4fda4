#include "filters/textsearch.h"

#include "engine/clTextList.h"
#include "filters/compiledslot.h"
#include "filters/filterslots.h"
#include "filters/slotscan.h"

#include <algorithm>

namespace filters {

namespace {

constexpr qsizetype SearchHistoryEntries = 10;

// The search text as a slot with nothing but its main pattern, so it is found exactly as a
// slot's pattern is, on the raw bytes in both case modes.
TFilterConfig searchSlot(const TextSearchRequest &request)
{
    TFilterConfig slot;
    InitFilterConfig(slot);
    slot.sFilter = request.Text;
    slot.bCase = request.CaseSensitive;
    return slot;
}

} // namespace

TextSearchOutcome SearchGridRows(const TTextList &Text, const TStringObjectArray &Records, const TCardinalArray *List,
                                 const TextSearchRequest &Request, const ScanControl &Control)
{
    if (Request.Text.isEmpty())
        return {};
    // Never past the end of the array or list the rows come from.
    const std::int64_t rows =
        std::min<std::int64_t>(Request.RowCount, std::int64_t(List ? List->size() : Records.size()));
    std::int64_t position = -1;
    if (Request.Forward && Request.CurrentRow < Request.RowCount)
        position = Request.CurrentRow + 1;
    else if (!Request.Forward && Request.CurrentRow >= 1)
        position = Request.CurrentRow - 1;
    if (position < 0)
        return {};

    TextSearchOutcome outcome{true, std::nullopt};
    const std::int64_t first = Request.Forward ? position : 0;
    const std::int64_t last = Request.Forward ? rows : std::min(position + 1, rows);
    if (first >= last)
        return outcome;
    const TFilterConfig slot = searchSlot(Request);
    const ScanText text(Text);
    if (!List) {
        const SlotScanner::FindOutcome found = SlotScanner(text, {slot}).find(
            first, last, Request.Forward ? ScanDirection::Forward : ScanDirection::Backward, Control);
        outcome.Row = found.line;
        return outcome;
    }
    const CompiledSlot compiled(slot, text.lineBytes());
    for (std::int64_t k = 0; k < last - first; ++k) {
        const std::int64_t row = Request.Forward ? first + k : last - 1 - k;
        const std::uint32_t line = (*List)[std::size_t(row)];
        if (line >= Records.size())
            continue;
        if (text.lineMatches(Records[line].iLine, Records[line].iChunk, compiled)) {
            outcome.Row = row;
            return outcome;
        }
    }
    return outcome;
}

bool AddToSearchHistory(QStringList &History, const QString &Text)
{
    if (Text.isEmpty() || History.contains(Text, Qt::CaseInsensitive))
        return false;
    History.prepend(Text);
    while (History.size() > SearchHistoryEntries)
        History.removeLast();
    return true;
}

} // namespace filters
