#pragma once
// A cell of a grid: column and 64-bit row.
#include <cstdint>

struct GridCoord
{
    int col = 0;
    std::int64_t row = 0;
    friend bool operator==(const GridCoord &, const GridCoord &) = default;
};
