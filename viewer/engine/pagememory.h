#pragma once
// Whether the browser engine can show a page of a given size in the memory the machine has free.
// The engine's processes take far more than the page itself (its element tree, styles and
// layout), and its renderer gives up at a size of its own; the figures below come from
// bench_webdisplay.
#include <cstdint>
#include <optional>

namespace pagelyn {

enum class PageShowing { Show, Ask, RefuseForMemory, RefuseForEngine };

struct PageMemoryJudgement
{
    PageShowing showing = PageShowing::Show;
    std::int64_t neededBytes = 0;
};

// The memory the engine's processes are expected to take for a page of PageBytes.
std::int64_t MemoryToShowPage(std::int64_t PageBytes);
// The largest page the engine's renderer shows before it ends, whatever the machine has.
std::int64_t LargestShownPage();

// Refuse a page above the renderer's limit, or one that takes more than the available memory;
// ask when it takes more than half of it (the rest of the desktop and the spread of the estimate
// keep the other half); else show. Without a figure of the available memory only the renderer's
// limit is known.
PageMemoryJudgement JudgePageShowing(std::int64_t PageBytes, std::optional<std::int64_t> AvailableBytes);

} // namespace pagelyn
