#pragma once
// The routines of this library report failure through their results and never throw: this runs
// one routine's work and turns any exception into the routine's failure result.
#include <utility>

template<typename Result, typename Work>
Result guarded(Result failure, Work &&work) noexcept
{
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        return failure;
    }
}
