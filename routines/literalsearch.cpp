#include "routines/literalsearch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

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

// Where the maximal suffix of x starts, by plain byte order or by its reverse, and the period
// of that suffix.
std::pair<qsizetype, qsizetype> maximalSuffix(const unsigned char *x, qsizetype m, bool reversed)
{
    qsizetype best = -1, j = 0, k = 1, period = 1;
    while (j + k < m) {
        const unsigned char a = x[j + k], b = x[best + k];
        if (reversed ? a > b : a < b) {
            j += k;
            k = 1;
            period = j - best;
        } else if (a == b) {
            if (k != period) {
                ++k;
            } else {
                j += period;
                k = 1;
            }
        } else {
            best = j++;
            k = period = 1;
        }
    }
    return {best + 1, period};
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
    if (m_fold) {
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
    const qsizetype m = m_needle.size();
    if (m == 0)
        return;
    // With letters folded, a line byte fits a needle byte exactly when the folded line byte
    // equals it, so the needle's own bytes decide the cut.
    const auto *x = reinterpret_cast<const unsigned char *>(m_needle.constData());
    const auto [plain, plainPeriod] = maximalSuffix(x, m, false);
    const auto [reverse, reversePeriod] = maximalSuffix(x, m, true);
    std::tie(m_critical, m_period) = plain >= reverse ? std::pair(plain, plainPeriod) : std::pair(reverse, reversePeriod);
    m_periodic = std::memcmp(x, x + m_period, std::size_t(m_critical)) == 0;
    m_leftShift = std::max(m_critical, m - m_critical) + 1;
    // The first byte the search compares and the last one: a place where the first fails is
    // passed by one, so testing it in the vector loop covers what would cost a round each.
    m_testA = m_critical;
    m_testB = m_critical == m - 1 ? 0 : m - 1;
}

qsizetype LiteralFinder::mismatchFrom(const char *window, qsizetype i, qsizetype to) const
{
    const char *needle = m_needle.constData(), *masks = m_masks.constData();
#if defined(__SSE2__)
    for (; to - i >= 16; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(window + i));
        const __m128i fits = _mm_cmpeq_epi8(
            _mm_and_si128(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i *>(masks + i))),
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(needle + i)));
        if (const auto misses = ~std::uint32_t(_mm_movemask_epi8(fits)) & 0xFFFF; misses != 0)
            return i + std::countr_zero(misses);
    }
#endif
    for (; i < to; ++i)
        if ((window[i] & masks[i]) != needle[i])
            return i;
    return to;
}

// Two-way search: the right part is compared first, and a mismatch there moves the needle past
// every place it was compared at; a mismatch in the left part moves it by the period (or, for a
// needle without one, past the whole of the shorter part), remembering in the periodic case how
// much of the right part is known to fit. No byte is compared more than twice, so the time is
// linear in the bytes searched whatever the text and the needle. Whenever nothing is
// remembered, the places where the test bytes do not fit are passed in the vector loop.
const char *LiteralFinder::find(const char *from, const char *end) const
{
    const qsizetype m = m_needle.size();
    if (m == 0 || end - from < m)
        return nullptr;
    const qsizetype lastStart = (end - from) - m;
    qsizetype at = 0, memory = 0;
    while (at <= lastStart) {
        // Where candidates are dense the place reached mostly is one; the vector loop is for
        // passing the places that are not.
        if (memory == 0 && !testBytesFit(from + at)) {
            at = nextCandidate(from, at, lastStart);
            if (at < 0)
                return nullptr;
        }
        const char *window = from + at;
        const qsizetype right = mismatchFrom(window, std::max(m_critical, memory), m);
        if (right < m) {
            at += right - m_critical + 1;
            memory = 0;
            continue;
        }
        if (mismatchFrom(window, memory, m_critical) >= m_critical)
            return window;
        if (m_periodic) {
            at += m_period;
            memory = m - m_period;
        } else {
            at += m_leftShift;
        }
    }
    return nullptr;
}

bool LiteralFinder::testBytesFit(const char *window) const
{
    return (window[m_testA] & m_masks[m_testA]) == m_needle[m_testA]
        && (window[m_testB] & m_masks[m_testB]) == m_needle[m_testB];
}

qsizetype LiteralFinder::nextCandidate(const char *from, qsizetype at, qsizetype lastStart) const
{
    return cpuHasAvx2() ? nextCandidateAvx2(from, at, lastStart) : nextCandidatePortable(from, at, lastStart);
}

qsizetype LiteralFinder::nextCandidatePortable(const char *from, qsizetype at, qsizetype lastStart) const
{
    const char a = m_needle[m_testA], aMask = m_masks[m_testA];
    const char b = m_needle[m_testB], bMask = m_masks[m_testB];
#if defined(__SSE2__)
    const __m128i aMasks = _mm_set1_epi8(aMask), aValues = _mm_set1_epi8(a);
    const __m128i bMasks = _mm_set1_epi8(bMask), bValues = _mm_set1_epi8(b);
    for (; lastStart - at >= 15; at += 16) {
        const __m128i as = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at + m_testA));
        const __m128i bs = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at + m_testB));
        const __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(_mm_and_si128(as, aMasks), aValues),
                                           _mm_cmpeq_epi8(_mm_and_si128(bs, bMasks), bValues));
        if (const auto bits = std::uint32_t(_mm_movemask_epi8(hits)); bits != 0)
            return at + std::countr_zero(bits);
    }
#endif
    for (; at <= lastStart; ++at)
        if ((from[at + m_testA] & aMask) == a && (from[at + m_testB] & bMask) == b)
            return at;
    return -1;
}

#if defined(CORVANA_HAVE_X86)
namespace {

struct Avx2ByteTests
{
    __m256i aMask, aValue, bMask, bValue;
    qsizetype aOffset, bOffset;
};

// Bit i set where both test bytes fit for the place at + i.
[[gnu::target("avx2")]] inline std::uint32_t candidatesAt(const Avx2ByteTests &tests, const char *at)
{
    const __m256i as = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at + tests.aOffset));
    const __m256i bs = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at + tests.bOffset));
    const __m256i hits = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_and_si256(as, tests.aMask), tests.aValue),
                                          _mm256_cmpeq_epi8(_mm256_and_si256(bs, tests.bMask), tests.bValue));
    return std::uint32_t(_mm256_movemask_epi8(hits));
}

} // namespace

// Sixty-four places per round keep the loads ahead of the compares; the rest of a short line
// goes the portable way, sixteen places at a time.
[[gnu::target("avx2")]] qsizetype LiteralFinder::nextCandidateAvx2(const char *from, qsizetype at,
                                                                   qsizetype lastStart) const
{
    const Avx2ByteTests tests{_mm256_set1_epi8(m_masks[m_testA]), _mm256_set1_epi8(m_needle[m_testA]),
                              _mm256_set1_epi8(m_masks[m_testB]), _mm256_set1_epi8(m_needle[m_testB]),
                              m_testA, m_testB};
    while (lastStart - at >= 31) {
        std::uint64_t bits = candidatesAt(tests, from + at);
        qsizetype span = 32;
        if (bits == 0 && lastStart - at >= 63) {
            bits = std::uint64_t(candidatesAt(tests, from + at + 32)) << 32;
            span = 64;
        }
        if (bits != 0)
            return at + std::countr_zero(bits);
        at += span;
    }
    return nextCandidatePortable(from, at, lastStart);
}
#else
qsizetype LiteralFinder::nextCandidateAvx2(const char *from, qsizetype at, qsizetype lastStart) const
{
    return nextCandidatePortable(from, at, lastStart);
}
#endif

} // namespace filters
