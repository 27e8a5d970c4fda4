#pragma once
// Several literals searched for in one pass over a long run of bytes: every place where any of
// them fits whole is reported in ascending order, so many filter patterns cost one read of the
// log. Candidates come from three bytes of each literal, tested for sixteen places at a time
// through nibble tables, each byte read once; only candidates are compared in full. The three
// bytes are the ones that a sample of the text holds least often, so that words on every line
// of a log (a field name before the value sought) do not make every line a candidate. A long
// literal whose candidates keep failing late (repetitive text) is handed back to the caller to
// be searched alone, so a pass never costs more than a few times the bytes it reads.
#include "routines/literalsearch.h"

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
    const LiteralFinder &literal(std::size_t i) const { return m_literals[i]; }

    // Every place in [from, end) where a literal fits whole, in ascending order of the places'
    // anchor bytes, at + anchorOffset(literal) (the hits with one anchor byte in any order). No
    // byte outside [from, end) is read. found(literal, at) gets the literal's index in the list
    // given; it is a template so that the sink is inlined into the search loop. givenUp(literal,
    // anchor) comes at most once per literal: its places with anchor bytes before anchor have
    // been reported, the others are left to the caller.
    template<typename HitSink, typename GiveUpSink>
    void findAll(const char *from, const char *end, const HitSink &found, const GiveUpSink &givenUp) const;
    // Where in the literal the bytes lie that its candidates are found by.
    std::size_t anchorOffset(std::size_t literal) const { return m_anchors[literal]; }

private:
    static constexpr int FingerprintBytes = 3;
    // One bit of a table entry each: the first eight and the second eight are tested as two
    // sets of byte tables, so that words that many lines hold rarely share a bucket.
    static constexpr int BucketCount = 16;

    // The full compares spent on each member in one search, against what the search has read.
    template<typename GiveUpSink>
    class Effort
    {
    public:
        Effort(std::size_t members, const GiveUpSink &givenUp)
            : m_spent(members, 0)
            , m_givenUp(givenUp)
        {
        }
        bool givenUp(std::uint32_t member) const { return m_spent[member] == GivenUp; }
        // Counts a compare of length bytes at the candidate place; false when the member has
        // cost too much for the bytes read so far and is handed back instead.
        bool spend(std::uint32_t member, std::uint32_t literal, std::uint64_t length, std::uint64_t read,
                   const char *candidate)
        {
            m_spent[member] += length;
            if (m_spent[member] <= 2 * read + 4 * length)
                return true;
            m_spent[member] = GivenUp;
            m_givenUp(std::size_t(literal), candidate);
            return false;
        }

    private:
        static constexpr std::uint64_t GivenUp = ~std::uint64_t(0);
        std::vector<std::uint64_t> m_spent;
        const GiveUpSink &m_givenUp;
    };

    // The anchor places [at, end) of a search of [from, end).
    template<typename HitSink, typename Spent>
    void findPortable(const char *from, const char *at, const char *end, const HitSink &found, Spent &effort) const;
    template<typename HitSink, typename Spent>
    void findAvx2(const char *from, const char *end, const HitSink &found, Spent &effort) const;
    // Compares the literals of the candidate's buckets in full, each where its anchor bytes
    // would stand at the candidate place.
    template<typename HitSink, typename Spent>
    void confirm(const char *from, const char *candidate, const char *end, std::uint32_t buckets,
                 const HitSink &found, Spent &effort) const;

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

template<typename HitSink, typename GiveUpSink>
inline void LiteralSet::findAll(const char *from, const char *end, const HitSink &found,
                                const GiveUpSink &givenUp) const
{
    if (m_members.empty() || from >= end)
        return;
    Effort<GiveUpSink> effort(m_members.size(), givenUp);
    if (cpuHasAvx2())
        findAvx2(from, end, found, effort);
    else
        findPortable(from, from, end, found, effort);
}

template<typename HitSink, typename Spent>
inline void LiteralSet::confirm(const char *from, const char *candidate, const char *end, std::uint32_t buckets,
                                const HitSink &found, Spent &effort) const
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
                if (length > 16
                    && (effort.givenUp(m)
                        || !effort.spend(m, member.literal, std::uint64_t(length), std::uint64_t(candidate - from),
                                         candidate)
                        || !m_literals[member.literal].matchesAt(at)))
                    continue;
            }
            found(member.literal, at);
        }
    }
}

// The tables byte by byte; a fingerprint byte beyond the end lets only the buckets through
// whose literals end before it.
template<typename HitSink, typename Spent>
inline void LiteralSet::findPortable(const char *from, const char *at, const char *end, const HitSink &found,
                                     Spent &effort) const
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
            confirm(from, at, end, buckets, found, effort);
    }
}

#if defined(__x86_64__) || defined(__i386__)
namespace literalset_detail {

// Sixteen places at a time, both halves of the buckets side by side: each lane of a vector holds
// the same sixteen bytes, the low lane tested for buckets 0-7 and the high lane for buckets 8-15,
// so that moving the matches of one fingerprint byte onto the next place stays inside the lanes.
class SixteenPlaces
{
public:
    using Tables = std::array<std::array<std::uint16_t, 16>, 3>;

    [[gnu::target("avx2")]] SixteenPlaces(const Tables &low, const Tables &high)
    {
        for (std::size_t k = 0; k < 3; ++k) {
            m_low[k] = laneTable(low[k]);
            m_high[k] = laneTable(high[k]);
        }
    }

    // Per place of the sixteen bytes at at: byte i of the low lane holds the buckets 0-7 whose
    // three fingerprint bytes end at place i, byte i of the high lane the buckets 8-15. Calls go
    // on through the bytes sixteen at a time; the matches of the first two fingerprint bytes in
    // the sixteen before are carried over, so that every byte is read once.
    [[gnu::target("avx2")]] __m256i bucketsEndingAt(const char *at)
    {
        const __m256i bytes = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at)));
        const __m256i nibble = _mm256_set1_epi8(0x0F);
        const __m256i low = _mm256_and_si256(bytes, nibble), high = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble);
        const __m256i first = matches(0, low, high), second = matches(1, low, high);
        const __m256i ending = _mm256_and_si256(
            matches(2, low, high), _mm256_and_si256(_mm256_alignr_epi8(second, m_carriedSecond, 15),
                                                    _mm256_alignr_epi8(first, m_carriedFirst, 14)));
        m_carriedFirst = first;
        m_carriedSecond = second;
        return ending;
    }

    // Bit i set where place i of bucketsEndingAt's result lets any bucket through.
    [[gnu::target("avx2")]] static std::uint32_t placesWithBuckets(__m256i buckets)
    {
        const auto empty = std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(buckets, _mm256_setzero_si256())));
        return ~(empty & empty >> 16) & 0xFFFF;
    }

private:
    // Per place: the buckets that allow the byte there as fingerprint byte k.
    [[gnu::target("avx2")]] __m256i matches(std::size_t k, __m256i low, __m256i high) const
    {
        return _mm256_and_si256(_mm256_shuffle_epi8(m_low[k], low), _mm256_shuffle_epi8(m_high[k], high));
    }

    // The nibble table of a fingerprint byte: the low bytes of its entries in the low lane, the
    // high bytes in the high lane.
    [[gnu::target("avx2")]] static __m256i laneTable(const std::array<std::uint16_t, 16> &entries)
    {
        alignas(32) std::uint8_t bytes[32];
        for (std::size_t n = 0; n < 16; ++n) {
            bytes[n] = std::uint8_t(entries[n]);
            bytes[16 + n] = std::uint8_t(entries[n] >> 8);
        }
        return _mm256_load_si256(reinterpret_cast<const __m256i *>(bytes));
    }

    __m256i m_low[3], m_high[3];
    // Nothing before the bytes searched can match.
    __m256i m_carriedFirst = _mm256_setzero_si256(), m_carriedSecond = _mm256_setzero_si256();
};

} // namespace literalset_detail

template<typename HitSink, typename Spent>
[[gnu::target("avx2")]] inline void LiteralSet::findAvx2(const char *from, const char *end, const HitSink &found,
                                                         Spent &effort) const
{
    static_assert(FingerprintBytes == 3 && BucketCount == 16, "three bytes, two lanes of eight buckets");
    literalset_detail::SixteenPlaces filter(m_low, m_high);
    // Thirty-two places per step, so that a step without candidates costs one branch.
    const char *at = from;
    for (; end - at >= 32; at += 32) {
        alignas(32) std::uint8_t lanes[2][32];
        const __m256i front = filter.bucketsEndingAt(at), back = filter.bucketsEndingAt(at + 16);
        auto places = literalset_detail::SixteenPlaces::placesWithBuckets(front)
                      | literalset_detail::SixteenPlaces::placesWithBuckets(back) << 16;
        if (places == 0)
            continue;
        _mm256_store_si256(reinterpret_cast<__m256i *>(lanes[0]), front);
        _mm256_store_si256(reinterpret_cast<__m256i *>(lanes[1]), back);
        for (; places != 0; places &= places - 1) {
            const int i = std::countr_zero(places);
            const std::uint8_t *const half = lanes[i / 16];
            // Fingerprints ending at place i start two places before it.
            confirm(from, at + i - (FingerprintBytes - 1), end,
                    std::uint32_t(half[i % 16]) | std::uint32_t(half[16 + i % 16]) << 8, found, effort);
        }
    }
    // Fingerprints that start in the last two places searched end beyond them.
    findPortable(from, at - from >= FingerprintBytes - 1 ? at - (FingerprintBytes - 1) : from, end, found, effort);
}
#else
template<typename HitSink, typename Spent>
inline void LiteralSet::findAvx2(const char *from, const char *end, const HitSink &found, Spent &effort) const
{
    findPortable(from, from, end, found, effort);
}
#endif

} // namespace filters
