#include "filters/bytepattern.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace filters {

namespace {

constexpr std::array<unsigned char, 256> makeUpperTable()
{
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[std::size_t(b)] = (b >= 'a' && b <= 'z') ? (unsigned char)(b - 32) : (unsigned char)b;
    return table;
}
constexpr std::array<unsigned char, 256> upperTable = makeUpperTable();

bool isUpperLetter(unsigned char b)
{
    return b >= 'A' && b <= 'Z';
}

// How one needle byte is compared: (line byte & mask) == value. Clearing bit 5 of a line byte
// turns a to z into A to Z and can only match a letter needle byte, so the folded test stays
// exact for every other byte.
struct ByteTest
{
    unsigned char mask;
    unsigned char value;
};

ByteTest byteTest(unsigned char needleByte, bool fold)
{
    return {(unsigned char)(fold && isUpperLetter(needleByte) ? 0xDF : 0xFF), needleByte};
}

} // namespace

BytePattern::BytePattern(QByteArrayView needle, Case mode)
    : m_needle(needle.toByteArray())
    , m_fold(mode == Case::FoldAsciiLetters)
{
    if (m_fold)
        for (char &c : m_needle)
            c = char(upperTable[(unsigned char)c]);
}

bool BytePattern::sameFolded(const char *at) const
{
    const auto *line = reinterpret_cast<const unsigned char *>(at);
    const auto *needle = reinterpret_cast<const unsigned char *>(m_needle.constData());
    for (qsizetype i = 0; i < m_needle.size(); ++i)
        if (upperTable[line[i]] != needle[i])
            return false;
    return true;
}

bool BytePattern::foundIn(QByteArrayView haystack) const
{
    const qsizetype length = m_needle.size();
    if (length == 0 || haystack.size() < length)
        return false;
    return search(haystack.data(), haystack.data() + haystack.size());
}

// Candidates are the positions where the needle's first and last bytes both fit, sixteen
// positions at a time; only those are compared in full.
bool BytePattern::search(const char *begin, const char *end) const
{
    const qsizetype length = m_needle.size();
    const qsizetype lastOffset = length - 1;
    const ByteTest first = byteTest((unsigned char)m_needle.front(), m_fold);
    const ByteTest last = byteTest((unsigned char)m_needle.back(), m_fold);
    const auto fullMatch = [&](const char *at) {
        return m_fold ? sameFolded(at) : std::memcmp(at, m_needle.constData(), size_t(length)) == 0;
    };

    const char *at = begin;
    const char *const lastStart = end - length; // last position where the needle fits
#if defined(__SSE2__)
    const __m128i firstMask = _mm_set1_epi8(char(first.mask));
    const __m128i firstValue = _mm_set1_epi8(char(first.value));
    const __m128i lastMask = _mm_set1_epi8(char(last.mask));
    const __m128i lastValue = _mm_set1_epi8(char(last.value));
    while (lastStart - at >= 15) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + lastOffset));
        const __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(_mm_and_si128(heads, firstMask), firstValue),
                                           _mm_cmpeq_epi8(_mm_and_si128(tails, lastMask), lastValue));
        auto candidates = std::uint32_t(_mm_movemask_epi8(hits));
        while (candidates != 0) {
            if (fullMatch(at + std::countr_zero(candidates)))
                return true;
            candidates &= candidates - 1;
        }
        at += 16;
    }
#endif
    for (; at <= lastStart; ++at)
        if ((((unsigned char)*at & first.mask) == first.value)
            && (((unsigned char)at[lastOffset] & last.mask) == last.value) && fullMatch(at))
            return true;
    return false;
}

} // namespace filters
