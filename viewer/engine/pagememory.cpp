#include "pagememory.h"

#include <algorithm>

namespace pagelyn {

namespace {

// Measured on web display pages of 10 and 52 MB: the engine's processes took 1.0 and 4.0 GB
// above what they held before, that is 74 bytes per byte of page on top of 256 MB for the
// engine itself.
constexpr std::int64_t EngineBytes = std::int64_t(256) << 20;
constexpr std::int64_t BytesPerPageByte = 74;
// Pages of 78 and 105 MB ended the renderer ("crashed") each time, when the processes had
// reached 5.0 GB, with memory to spare on the machine; the estimate reaches that at 65.7 MB.
// The limit is the round figure below it.
constexpr std::int64_t LargestPage = std::int64_t(64) << 20;

} // namespace

std::int64_t MemoryToShowPage(std::int64_t PageBytes)
{
    // Far beyond any page the engine shows; the bound keeps the product in range.
    constexpr std::int64_t Largest = std::int64_t(1) << 50;
    return EngineBytes + BytesPerPageByte * std::clamp<std::int64_t>(PageBytes, 0, Largest);
}

std::int64_t LargestShownPage()
{
    return LargestPage;
}

PageMemoryJudgement JudgePageShowing(std::int64_t PageBytes, std::optional<std::int64_t> AvailableBytes)
{
    PageMemoryJudgement judgement;
    judgement.neededBytes = MemoryToShowPage(PageBytes);
    if (PageBytes > LargestShownPage())
        judgement.showing = PageShowing::RefuseForEngine;
    else if (!AvailableBytes)
        judgement.showing = PageShowing::Show;
    else if (judgement.neededBytes > *AvailableBytes)
        judgement.showing = PageShowing::RefuseForMemory;
    else if (judgement.neededBytes > *AvailableBytes / 2)
        judgement.showing = PageShowing::Ask;
    else
        judgement.showing = PageShowing::Show;
    return judgement;
}

} // namespace pagelyn
