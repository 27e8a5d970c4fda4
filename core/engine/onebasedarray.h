#pragma once
#include <array>
#include <cstddef>

// A fixed array indexed from 1 to N, for tables whose entries are numbered from 1 everywhere
// (slot n owns mask bit n-1, button n shows slot n).
template <typename T, int N>
struct OneBasedArray
{
    std::array<T, N> items{};
    static constexpr int size() { return N; }
    T &operator[](int n) { return items[std::size_t(n - 1)]; }
    const T &operator[](int n) const { return items[std::size_t(n - 1)]; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    friend bool operator==(const OneBasedArray &, const OneBasedArray &) = default;
};
