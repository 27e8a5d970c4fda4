#include "filters/literalset.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CORVANA_HAVE_X86 1
#endif

namespace filters {

namespace {

// How often each three bytes occur in a sample, letters folded, hashed into a fixed table: two
// byte triples that share an entry only overstate each other's counts.
class TripleCounts
{
public:
    explicit TripleCounts(QByteArrayView sample)
        : m_counts(sample.size() >= 3 ? TableSize : 0, 0)
    {
        for (qsizetype i = 0; i + 3 <= sample.size(); ++i)
            ++m_counts[entry(sample.data() + i)];
    }
    std::uint32_t count(const char *bytes) const { return m_counts.empty() ? 0 : m_counts[entry(bytes)]; }

private:
    static constexpr std::size_t TableSize = std::size_t(1) << 16;
    static std::size_t entry(const char *bytes)
    {
        const auto upper = [](char c) {
            const auto b = (unsigned char)c;
            return std::uint32_t(b >= 'a' && b <= 'z' ? b - 32 : b);
        };
        const std::uint32_t key = upper(bytes[0]) | upper(bytes[1]) << 8 | upper(bytes[2]) << 16;
        return std::size_t((key * 2654435761u) >> 16);
    }
    std::vector<std::uint32_t> m_counts;
};

} // namespace

LiteralSet::LiteralSet(std::vector<LiteralFinder> literals, QByteArrayView sample)
    : m_literals(std::move(literals))
    , m_anchors(m_literals.size(), 0)
{
    static_assert(FingerprintBytes == 3, "the sample is counted in byte triples");
    const TripleCounts counts(sample);
    std::vector<std::uint32_t> order;
    for (std::uint32_t i = 0; i < m_literals.size(); ++i) {
        if (m_literals[i].findsNothing())
            continue;
        order.push_back(i);
        // The earliest of the rarest places, so that without a sample it is the start.
        const QByteArrayView needle = m_literals[i].needle();
        std::uint32_t fewest = ~std::uint32_t(0);
        for (qsizetype k = 0; k + FingerprintBytes <= needle.size(); ++k)
            if (const std::uint32_t n = counts.count(needle.data() + k); n < fewest) {
                fewest = n;
                m_anchors[i] = std::uint32_t(k);
            }
    }
    const auto anchorBytes = [&](std::uint32_t i) { return m_literals[i].needle().sliced(m_anchors[i]); };
    // Literals with common anchor bytes share a bucket, so their candidates are one and the
    // same; the short ones, which allow more bytes, come first and keep to themselves.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const QByteArrayView x = anchorBytes(a), y = anchorBytes(b);
        const bool shortX = x.size() < FingerprintBytes, shortY = y.size() < FingerprintBytes;
        return shortX != shortY ? shortX : x.compare(y) < 0;
    });
    for (const std::uint32_t i : order) {
        const QByteArrayView needle = m_literals[i].needle();
        Member member;
        member.literal = i;
        member.length = std::uint32_t(needle.size());
        member.anchor = m_anchors[i];
        // Laid out as bytes, like the words read from the text, whatever the byte order.
        const auto wordAt = [&](qsizetype from, std::uint64_t &mask, std::uint64_t &value) {
            unsigned char masks[8] = {}, bytes[8] = {};
            for (qsizetype k = 0; k < 8 && from + k < needle.size(); ++k) {
                bytes[k] = (unsigned char)needle[from + k];
                const bool letter = m_literals[i].foldsLetters() && bytes[k] >= 'A' && bytes[k] <= 'Z';
                masks[k] = letter ? 0xDF : 0xFF;
            }
            std::memcpy(&mask, masks, 8);
            std::memcpy(&value, bytes, 8);
        };
        wordAt(0, member.headMask, member.head);
        wordAt(std::max<qsizetype>(0, needle.size() - 8), member.tailMask, member.tail);
        m_members.push_back(member);
    }
    const std::size_t buckets = std::min<std::size_t>(BucketCount, order.size());
    for (std::size_t b = 0; b <= BucketCount; ++b)
        m_bucketStart[b] = std::uint32_t(buckets == 0 ? 0 : std::min(b, buckets) * order.size() / buckets);

    for (std::size_t b = 0; b < BucketCount; ++b) {
        const auto bit = std::uint16_t(1u << b);
        for (std::uint32_t m = m_bucketStart[b]; m < m_bucketStart[b + 1]; ++m) {
            const LiteralFinder &literal = m_literals[m_members[m].literal];
            const QByteArrayView needle = anchorBytes(m_members[m].literal);
            for (int k = 0; k < FingerprintBytes; ++k) {
                if (k >= needle.size()) {
                    m_anyByte[std::size_t(k)] |= bit;
                    for (int n = 0; n < 16; ++n) {
                        m_low[std::size_t(k)][std::size_t(n)] |= bit;
                        m_high[std::size_t(k)][std::size_t(n)] |= bit;
                    }
                    continue;
                }
                const auto c = (unsigned char)needle[k];
                const bool letter = literal.foldsLetters() && c >= 'A' && c <= 'Z';
                for (const unsigned char v : {c, (unsigned char)(letter ? c | 0x20 : c)}) {
                    m_low[std::size_t(k)][v & 15] |= bit;
                    m_high[std::size_t(k)][v >> 4] |= bit;
                }
            }
        }
    }
}

void LiteralSet::findAll(const char *from, const char *end, const HitSink &found) const
{
    if (m_members.empty() || from >= end)
        return;
    if (cpuHasAvx2())
        findAvx2(from, end, found);
    else
        findPortable(from, from, end, found);
}

void LiteralSet::confirm(const char *from, const char *candidate, const char *end, std::uint32_t buckets,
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
void LiteralSet::findPortable(const char *from, const char *at, const char *end, const HitSink &found) const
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

#if defined(CORVANA_HAVE_X86)
namespace {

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

// The low and high nibbles of the thirty-two bytes from at.
struct Nibbles
{
    __m256i low, high;
};

[[gnu::target("avx2")]] inline Nibbles nibblesAt(const char *at)
{
    const __m256i mask = _mm256_set1_epi8(0x0F);
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at));
    return {_mm256_and_si256(bytes, mask), _mm256_and_si256(_mm256_srli_epi16(bytes, 4), mask)};
}

// Per place: the buckets of the tables' half that all three fingerprint bytes allow.
[[gnu::target("avx2")]] inline __m256i allowedBuckets(const Nibbles (&bytes)[3], const NibbleTables &tables)
{
    __m256i allowed = _mm256_set1_epi8(-1);
    for (std::size_t k = 0; k < 3; ++k)
        allowed = _mm256_and_si256(allowed, _mm256_and_si256(_mm256_shuffle_epi8(tables.low[k], bytes[k].low),
                                                             _mm256_shuffle_epi8(tables.high[k], bytes[k].high)));
    return allowed;
}

} // namespace

[[gnu::target("avx2")]] void LiteralSet::findAvx2(const char *from, const char *end, const HitSink &found) const
{
    static_assert(FingerprintBytes == 3 && BucketCount == 16, "three bytes, two halves of eight buckets");
    const NibbleTables first = nibbleTables(m_low, m_high, 0), second = nibbleTables(m_low, m_high, 1);
    const char *at = from;
    // Each round reads thirty-two places and the two bytes after the last of them.
    for (; end - at >= 32 + FingerprintBytes - 1; at += 32) {
        const Nibbles bytes[3] = {nibblesAt(at), nibblesAt(at + 1), nibblesAt(at + 2)};
        const __m256i low = allowedBuckets(bytes, first), high = allowedBuckets(bytes, second);
        auto places = ~std::uint32_t(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_or_si256(low, high), _mm256_setzero_si256())));
        if (places == 0)
            continue;
        alignas(32) std::uint8_t lowPerPlace[32], highPerPlace[32];
        _mm256_store_si256(reinterpret_cast<__m256i *>(lowPerPlace), low);
        _mm256_store_si256(reinterpret_cast<__m256i *>(highPerPlace), high);
        for (; places != 0; places &= places - 1) {
            const int i = std::countr_zero(places);
            confirm(from, at + i, end, std::uint32_t(lowPerPlace[i]) | std::uint32_t(highPerPlace[i]) << 8, found);
        }
    }
    findPortable(from, at, end, found);
}
#else
void LiteralSet::findAvx2(const char *from, const char *end, const HitSink &found) const
{
    findPortable(from, from, end, found);
}
#endif

} // namespace filters
