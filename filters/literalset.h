#pragma once
// Several literals searched for in one pass over a long run of bytes: every place where any of
// them fits whole is reported in ascending order, so many filter patterns cost one read of the
// log. Candidates come from three bytes of each literal, tested for thirty-two places at once
// through nibble tables, each byte read once; only candidates are compared in full. The three
// bytes are the ones that a sample of the text holds least often, so that words on every line
// of a log (a field name before the value sought) do not make every line a candidate.
#include "filters/literalsearch.h"

#include <array>
#include <cstdint>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace filters {

class LiteralSet
{
public:
    // Literals that find nothing are never reported. The sample is text like the text to be
    // searched; without one, each literal's first bytes are taken.
    explicit LiteralSet(std::vector<LiteralFinder> literals, QByteArrayView sample = {});

    std::size_t size() const { return m_literals.size(); }

    // Every place in [from, end) where a literal fits whole, in ascending order of the places'
    // anchor bytes, at + anchorOffset(literal) (the hits with one anchor byte in any order). No
    // byte outside [from, end) is read. found(literal, at) gets the literal's index in the list
    // given; it is a template so that the sink is inlined into the search loop.
    template<typename HitSink>
    void findAll(const char *from, const char *end, const HitSink &found) const;
    // Where in the literal the bytes lie that its candidates are found by.
    std::size_t anchorOffset(std::size_t literal) const { return m_anchors[literal]; }

private:
    static constexpr int FingerprintBytes = 3;
    // One bit of a table entry each: the first eight and the second eight are tested as two
    // sets of byte tables, so that words that many lines hold rarely share a bucket.
    static constexpr int BucketCount = 16;

    // The anchor places [at, end) of a search of [from, end).
    template<typename HitSink>
    void findPortable(const char *from, const char *at, const char *end, const HitSink &found) const;
    template<typename HitSink>
    void findAvx2(const char *from, const char *end, const HitSink &found) const;
    // Compares the literals of the candidate's buckets in full, each where its anchor bytes
    // would stand at the candidate place.
    template<typename HitSink>
    void confirm(const char *from, const char *candidate, const char *end, std::uint32_t buckets,
                 const HitSink &found) const;

    // A literal as a bucket holds it: its first and its last eight bytes as words (they overlap
    // for a literal shorter than sixteen bytes), so that a candidate costs two compares.
    struct Member
    {
        std::uint64_t headMask = 0, head = 0; // a word w starts with the literal when (w & headMask) == head
        std::uint64_t tailMask = 0, tail = 0; // the same for the word ending where the literal ends
        std::uint32_t literal = 0;
        std::uint32_t length = 0;
        std::uint32_t anchor = 0; // offset of the fingerprint bytes in the literal
    };

    std::vector<LiteralFinder> m_literals;
    std::vector<std::uint32_t> m_anchors; // per literal
    // Per bucket, the literals it holds: m_members[m_bucketStart[b] .. m_bucketStart[b + 1]).
    std::vector<Member> m_members;
    std::array<std::uint32_t, BucketCount + 1> m_bucketStart{};
    // Per fingerprint byte: the buckets that allow a low (high) nibble, per nibble.
    std::array<std::array<std::uint16_t, 16>, FingerprintBytes> m_low{}, m_high{};
    // Per fingerprint byte: the buckets with a literal too short to reach it, which allow any byte.
    std::array<std::uint16_t, FingerprintBytes> m_anyByte{};
};

template<typename HitSink>
inline void LiteralSet::findAll(const char *from, const char *end, const HitSink &found) const
{
    if (m_members.empty() || from >= end)
        return;
    if (cpuHasAvx2())
        findAvx2(from, end, found);
    else
        findPortable(from, from, end, found);
}

template<typename HitSink>
inline void LiteralSet::confirm(const char *from, const char *candidate, const char *end, std::uint32_t buckets,
                                const HitSink &found) const
{
    const qsizetype before = candidate - from;
    for (; buckets != 0; buckets &= buckets - 1) {
        const int b = std::countr_zero(buckets);
        for (std::uint32_t m = m_bucketStart[std::size_t(b)]; m < m_bucketStart[std::size_t(b) + 1]; ++m) {
            const Member &member = m_members[m];
            if (before < qsizetype(member.anchor))
                continue; // the literal would start before the bytes searched
            const char *at = candidate - member.anchor;
            const qsizetype room = end - at;
            const qsizetype length = qsizetype(member.length);
            if (room < length)
                continue;
            if (room < 8) { // near the end of the bytes: no whole word to read
                if (m_literals[member.literal].matchesAt(at))
                    found(member.literal, at);
                continue;
            }
            std::uint64_t head;
            std::memcpy(&head, at, sizeof head);
            if ((head & member.headMask) != member.head)
                continue;
            if (length > 8) {
                std::uint64_t tail;
                std::memcpy(&tail, at + length - 8, sizeof tail);
                if ((tail & member.tailMask) != member.tail)
                    continue;
                if (length > 16 && !m_literals[member.literal].matchesAt(at))
                    continue;
            }
            found(member.literal, at);
        }
    }
}

// The tables byte by byte; a fingerprint byte beyond the end lets only the buckets through
// whose literals end before it.
template<typename HitSink>
inline void LiteralSet::findPortable(const char *from, const char *at, const char *end, const HitSink &found) const
{
    for (; at < end; ++at) {
        std::uint32_t buckets = 0xFFFF;
        for (int k = 0; k < FingerprintBytes && buckets != 0; ++k) {
            if (end - at <= k) {
                buckets &= m_anyByte[std::size_t(k)];
                continue;
            }
            const auto b = (unsigned char)at[k];
            buckets &= m_low[std::size_t(k)][b & 15] & m_high[std::size_t(k)][b >> 4];
        }
        if (buckets != 0)
            confirm(from, at, end, buckets, found);
    }
}

#if defined(__x86_64__) || defined(__i386__)
namespace literalset_detail {

// The half of the buckets that byte half of the entries holds, for the sixteen nibbles.
[[gnu::target("avx2")]] inline __m256i nibbleTable(const std::array<std::uint16_t, 16> &entries, int half)
{
    alignas(16) std::uint8_t bytes[16];
    for (std::size_t n = 0; n < 16; ++n)
        bytes[n] = std::uint8_t(entries[n] >> (8 * half));
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i *>(bytes)));
}

struct NibbleTables
{
    __m256i low[3], high[3];
};

[[gnu::target("avx2")]] inline NibbleTables nibbleTables(const std::array<std::array<std::uint16_t, 16>, 3> &low,
                                                        const std::array<std::array<std::uint16_t, 16>, 3> &high,
                                                        int half)
{
    NibbleTables tables;
    for (std::size_t k = 0; k < 3; ++k) {
        tables.low[k] = nibbleTable(low[k], half);
        tables.high[k] = nibbleTable(high[k], half);
    }
    return tables;
}

// Per place of a block of thirty-two bytes: the buckets of the tables' half that allow the byte
// there as each fingerprint byte, for the low and high nibbles of the block.
struct ByteMatches
{
    __m256i byte[3];
};

[[gnu::target("avx2")]] inline ByteMatches byteMatches(__m256i low, __m256i high, const NibbleTables &tables)
{
    ByteMatches matches;
    for (std::size_t k = 0; k < 3; ++k)
        matches.byte[k] = _mm256_and_si256(_mm256_shuffle_epi8(tables.low[k], low),
                                           _mm256_shuffle_epi8(tables.high[k], high));
    return matches;
}

// The vector moved on by Places places: its first places take the last ones of the block before.
template<int Places>
[[gnu::target("avx2")]] inline __m256i shiftedIn(__m256i current, __m256i before)
{
    return _mm256_alignr_epi8(current, _mm256_permute2x128_si256(before, current, 0x21), 16 - Places);
}

// Per place of the block: the buckets whose three fingerprint bytes end there. The matches of
// the first two bytes in the block before are carried over, so every byte is read once.
struct CarriedMatches
{
    __m256i first, second;
};

[[gnu::target("avx2")]] inline __m256i bucketsEndingAt(const ByteMatches &matches, CarriedMatches &carried)
{
    const __m256i result = _mm256_and_si256(
        matches.byte[2], _mm256_and_si256(shiftedIn<1>(matches.byte[1], carried.second),
                                          shiftedIn<2>(matches.byte[0], carried.first)));
    carried = {matches.byte[0], matches.byte[1]};
    return result;
}

} // namespace literalset_detail

template<typename HitSink>
[[gnu::target("avx2")]] inline void LiteralSet::findAvx2(const char *from, const char *end, const HitSink &found) const
{
    static_assert(FingerprintBytes == 3 && BucketCount == 16, "three bytes, two halves of eight buckets");
    using namespace literalset_detail;
    const NibbleTables first = literalset_detail::nibbleTables(m_low, m_high, 0),
                       second = literalset_detail::nibbleTables(m_low, m_high, 1);
    const __m256i nibble = _mm256_set1_epi8(0x0F), none = _mm256_setzero_si256();
    // Nothing before the bytes searched can match.
    CarriedMatches carriedLow{none, none}, carriedHigh{none, none};
    const char *at = from;
    for (; end - at >= 32; at += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at));
        const __m256i lowNibbles = _mm256_and_si256(bytes, nibble),
                      highNibbles = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble);
        const __m256i low = bucketsEndingAt(byteMatches(lowNibbles, highNibbles, first), carriedLow),
                      high = bucketsEndingAt(byteMatches(lowNibbles, highNibbles, second), carriedHigh);
        auto places = ~std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_or_si256(low, high), none)));
        if (places == 0)
            continue;
        // Each place's sixteen buckets as one number: the halves' bytes interleaved, in place order.
        alignas(32) std::uint16_t bucketsPerPlace[32];
        const __m256i interleavedLow = _mm256_unpacklo_epi8(low, high),
                      interleavedHigh = _mm256_unpackhi_epi8(low, high);
        _mm256_store_si256(reinterpret_cast<__m256i *>(bucketsPerPlace),
                           _mm256_permute2x128_si256(interleavedLow, interleavedHigh, 0x20));
        _mm256_store_si256(reinterpret_cast<__m256i *>(bucketsPerPlace + 16),
                           _mm256_permute2x128_si256(interleavedLow, interleavedHigh, 0x31));
        for (; places != 0; places &= places - 1) {
            const int i = std::countr_zero(places);
            // Fingerprints ending at place i start two places before it.
            confirm(from, at + i - (FingerprintBytes - 1), end, bucketsPerPlace[i], found);
        }
    }
    // Fingerprints that start in the last two places searched end beyond them.
    findPortable(from, at - from >= FingerprintBytes - 1 ? at - (FingerprintBytes - 1) : from, end, found);
}
#else
template<typename HitSink>
inline void LiteralSet::findAvx2(const char *from, const char *end, const HitSink &found) const
{
    findPortable(from, from, end, found);
}
#endif

} // namespace filters
