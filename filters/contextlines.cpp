#include "filters/contextlines.h"

#include <algorithm>

namespace filters {

namespace {

constexpr std::uint32_t ContextBits = ContextBeforeMaskBit | ContextAfterMaskBit;
// The sixteen low bits (the slots and one spare) and the context bits.
constexpr std::uint32_t TakenBits = 0xFFFFu | ContextBits;

} // namespace

void BuildContextLines(std::int32_t Before, std::int32_t After, TCardinalArray &List, TStringObjectArray &Records,
                       bool &HasContextLines)
{
    RemoveContextLines(List, Records, HasContextLines);
    const std::int64_t lineCount = std::int64_t(Records.size());
    TCardinalArray shown;
    shown.reserve(std::size_t(std::min<std::int64_t>(
        lineCount, std::int64_t(List.size()) * (1 + std::max(Before, 0) + std::max(After, 0)))));
    // A candidate must lie above every line added so far and below the next listed line, so a
    // listed line is never taken again as a neighbour's context line, whatever its bits.
    const auto take = [&](std::int64_t line, std::uint32_t bit) {
        if (line < 0 || line >= lineCount || (!shown.empty() && line <= std::int64_t(shown.back())))
            return;
        TStringObject &record = Records[std::size_t(line)];
        if (record.iShowBits & TakenBits)
            return;
        record.iShowBits |= bit;
        record.iResultPos = std::int32_t(shown.size());
        shown.push_back(std::uint32_t(line));
        HasContextLines = true;
    };
    for (std::size_t i = 0; i < List.size(); ++i) {
        const std::int64_t c = List[i];
        if (c >= lineCount)
            continue;
        for (std::int64_t k = std::min<std::int64_t>(Before, c); k > 0; --k)
            take(c - k, ContextBeforeMaskBit);
        Records[std::size_t(c)].iResultPos = std::int32_t(shown.size());
        shown.push_back(std::uint32_t(c));
        std::int64_t k = std::min<std::int64_t>(After, lineCount - 1 - c);
        if (i + 1 < List.size())
            k = std::min<std::int64_t>(k, std::int64_t(List[i + 1]) - c - 1);
        for (std::int64_t j = 1; j <= k; ++j)
            take(c + j, ContextAfterMaskBit);
    }
    List = std::move(shown);
}

void RemoveContextLines(TCardinalArray &List, TStringObjectArray &Records, bool &HasContextLines)
{
    if (!HasContextLines)
        return;
    TCardinalArray kept;
    kept.reserve(List.size());
    for (const std::uint32_t line : List) {
        if (line >= Records.size())
            continue;
        TStringObject &record = Records[line];
        if (record.iShowBits & ContextBits) {
            record.iShowBits &= ~ContextBits;
            record.iResultPos = 0;
        } else {
            record.iResultPos = std::int32_t(kept.size());
            kept.push_back(line);
        }
    }
    List = std::move(kept);
    HasContextLines = false;
}

std::optional<std::size_t> RowOfLine(const TCardinalArray &List, std::uint32_t Line)
{
    const auto at = std::lower_bound(List.begin(), List.end(), Line);
    if (at == List.end() || *at != Line)
        return std::nullopt;
    return std::size_t(at - List.begin());
}

} // namespace filters
