#pragma once
// The lines shown around each line of the filter result: inserted into the shown list at their
// places in line order and marked in the line records, and taken out again before anything
// else changes the list.
#include "engine/datadefs.h"

#include <cstdint>
#include <optional>

namespace filters {

// Replaces the context lines of List by up to Before lines before and up to After lines after
// each listed line (both 0..30). A line is taken only when it carries no slot or context bit and
// is not itself listed, so no line appears twice. Sets HasContextLines when any line was added.
void BuildContextLines(std::int32_t Before, std::int32_t After, TCardinalArray &List, TStringObjectArray &Records,
                       bool &HasContextLines);

// Takes the context lines out of List: they lose their context bits and get iResultPos 0; every
// other line keeps its place in line order and gets its new row. Nothing happens while
// HasContextLines is false.
void RemoveContextLines(TCardinalArray &List, TStringObjectArray &Records, bool &HasContextLines);

// The row of List (ascending) that holds Line; for keeping a line selected across changes.
std::optional<std::size_t> RowOfLine(const TCardinalArray &List, std::uint32_t Line);

} // namespace filters
