#include "filters/growthscan.h"

#include "filters/scantext.h"

#include <bit>

namespace filters {

bool ScanGrownLines(const FilterData &Data, std::uint32_t SlotMask, std::int32_t FirstNewLine,
                    const ScanControl &Control)
{
    SlotMask &= AllSlotMaskBits;
    const std::int64_t first = std::max<std::int32_t>(FirstNewLine, 0);
    const std::int64_t last = std::int64_t(Data.Records.size());
    if (SlotMask == 0 || first >= last)
        return true;
    if (!Data.FilterResult.empty() && Data.FilterResult.back() >= std::uint32_t(first))
        return FilterScans(Data, Control).ScanFilterModeSlots(SlotMask, std::int32_t(first));

    std::vector<int> slotNumbers;
    std::vector<TFilterConfig> configs;
    for (int n = 1; n <= FilterSlotCount; ++n)
        if (SlotMask & SlotMaskBit(n)) {
            slotNumbers.push_back(n);
            configs.push_back(Data.Slots[n]);
        }
    const ScanText text(Data.Text);
    const std::optional<std::vector<LineSet>> hits = SlotScanner(text, configs).scan(first, last, Control);
    if (!hits)
        return false;
    std::vector<std::int32_t> counts(slotNumbers.size(), 0);
    for (std::int64_t line = first; line < last; ++line) {
        std::uint32_t bits = 0;
        for (std::size_t k = 0; k < slotNumbers.size(); ++k)
            if ((*hits)[k].contains(line)) {
                bits |= SlotMaskBit(slotNumbers[k]);
                ++counts[k];
            }
        if (bits == 0)
            continue;
        TStringObject &record = Data.Records[std::size_t(line)];
        record.iMatchBits |= bits;
        record.iShowBits |= bits;
        record.iResultPos = std::int32_t(Data.FilterResult.size());
        Data.FilterResult.push_back(std::uint32_t(line));
    }
    for (std::size_t k = 0; k < slotNumbers.size(); ++k)
        Data.Slots[slotNumbers[k]].iCount += counts[k];
    return true;
}

void ForgetReplacedLines(const FilterData &Data, std::int32_t FirstLine, bool SearchMode)
{
    const auto first = std::uint32_t(std::max<std::int32_t>(FirstLine, 0));
    // Both lists are ascending, so the lines to forget are their ends. Each slot's count is over
    // one list: the search result for slots applied in search-result mode, else the filter result.
    const auto forget = [&](TCardinalArray &list, bool countsOfSearchSlots) {
        while (!list.empty() && list.back() >= first) {
            const std::uint32_t line = list.back();
            list.pop_back();
            if (line >= Data.Records.size())
                continue;
            for (int n = 1; n <= FilterSlotCount; ++n) {
                TFilterConfig &slot = Data.Slots[n];
                const bool countedHere = SearchMode && !slot.bFixed ? countsOfSearchSlots : !countsOfSearchSlots;
                if (countedHere && (Data.Records[line].iShowBits & SlotMaskBit(n)) && slot.iCount > 0)
                    --slot.iCount;
            }
        }
    };
    forget(Data.SearchResult, true);
    forget(Data.FilterResult, false);
}

} // namespace filters
