#include "filters/literalsearch.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CORVANA_HAVE_X86 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace filters {

namespace {

bool isUpperLetter(unsigned char b)
{
    return b >= 'A' && b <= 'Z';
}

} // namespace

bool cpuHasAvx2()
{
#if defined(CORVANA_HAVE_X86)
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
#else
    return false;
#endif
}

LiteralFinder::LiteralFinder(QByteArrayView needle, Case mode)
    : m_needle(needle.toByteArray())
    , m_masks(needle.size(), char(0xFF))
    , m_fold(mode == Case::FoldAsciiLetters)
{
    if (!m_fold)
        return;
    // Clearing bit 5 turns a to z into A to Z; it is applied only where the needle holds a
    // letter, so every other byte still has to match exactly.
    for (qsizetype i = 0; i < m_needle.size(); ++i) {
        auto b = (unsigned char)m_needle[i];
        if (b >= 'a' && b <= 'z')
            b = (unsigned char)(b - 32);
        m_needle[i] = char(b);
        if (isUpperLetter(b))
            m_masks[i] = char(0xDF);
    }
}

bool LiteralFinder::matchesAt(const char *at) const
{
    if (!m_fold)
        return std::memcmp(at, m_needle.constData(), std::size_t(m_needle.size())) == 0;
    for (qsizetype i = 0; i < m_needle.size(); ++i)
        if ((at[i] & m_masks[i]) != m_needle[i])
            return false;
    return true;
}

const char *LiteralFinder::find(const char *from, const char *end) const
{
    if (m_needle.isEmpty() || end - from < m_needle.size())
        return nullptr;
    return cpuHasAvx2() ? findAvx2(from, end) : findPortable(from, end);
}

// Candidates are the places where the needle's first and last bytes both fit; only those are
// compared in full.
const char *LiteralFinder::findPortable(const char *from, const char *end) const
{
    const qsizetype lastOffset = m_needle.size() - 1;
    const char *const lastStart = end - m_needle.size(); // last place where the needle fits
    const char first = m_needle.front(), firstMask = m_masks.front();
    const char last = m_needle.back(), lastMask = m_masks.back();
    const char *at = from;
#if defined(__SSE2__)
    const __m128i firstMasks = _mm_set1_epi8(firstMask), firstValues = _mm_set1_epi8(first);
    const __m128i lastMasks = _mm_set1_epi8(lastMask), lastValues = _mm_set1_epi8(last);
    for (; lastStart - at >= 15; at += 16) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + lastOffset));
        const __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(_mm_and_si128(heads, firstMasks), firstValues),
                                           _mm_cmpeq_epi8(_mm_and_si128(tails, lastMasks), lastValues));
        for (auto bits = std::uint32_t(_mm_movemask_epi8(hits)); bits != 0; bits &= bits - 1)
            if (matchesAt(at + std::countr_zero(bits)))
                return at + std::countr_zero(bits);
    }
#endif
    for (; at <= lastStart; ++at)
        if ((*at & firstMask) == first && (at[lastOffset] & lastMask) == last && matchesAt(at))
            return at;
    return nullptr;
}

#if defined(CORVANA_HAVE_X86)
namespace {

struct Avx2ByteTests
{
    __m256i firstMask, firstValue, lastMask, lastValue;
};

// Bit i set where the needle's first byte fits at at + i and its last byte at the place where
// the needle would then end.
[[gnu::target("avx2")]] inline std::uint32_t candidatesAt(const Avx2ByteTests &tests, const char *at,
                                                         qsizetype lastOffset)
{
    const __m256i heads = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at));
    const __m256i tails = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at + lastOffset));
    const __m256i hits =
        _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_and_si256(heads, tests.firstMask), tests.firstValue),
                         _mm256_cmpeq_epi8(_mm256_and_si256(tails, tests.lastMask), tests.lastValue));
    return std::uint32_t(_mm256_movemask_epi8(hits));
}

} // namespace

// Sixty-four places per round keep the loads ahead of the compares; the rest of a short line
// goes the portable way, sixteen places at a time.
[[gnu::target("avx2")]] const char *LiteralFinder::findAvx2(const char *from, const char *end) const
{
    const qsizetype lastOffset = m_needle.size() - 1;
    const Avx2ByteTests tests{_mm256_set1_epi8(m_masks.front()), _mm256_set1_epi8(m_needle.front()),
                              _mm256_set1_epi8(m_masks.back()), _mm256_set1_epi8(m_needle.back())};
    const char *at = from;
    const char *const lastStart = end - m_needle.size(); // last place where the needle fits
    while (lastStart - at >= 31) {
        std::uint64_t bits = candidatesAt(tests, at, lastOffset);
        qsizetype span = 32;
        if (lastStart - at >= 63) {
            bits |= std::uint64_t(candidatesAt(tests, at + 32, lastOffset)) << 32;
            span = 64;
        }
        for (; bits != 0; bits &= bits - 1) {
            const char *candidate = at + std::countr_zero(bits);
            if (matchesAt(candidate))
                return candidate;
        }
        at += span;
    }
    return at <= lastStart ? findPortable(at, end) : nullptr;
}
#else
const char *LiteralFinder::findAvx2(const char *from, const char *end) const
{
    return findPortable(from, end);
}
#endif

} // namespace filters
