#include "filters/literalset.h"

#include <algorithm>
#include <cstring>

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

// Where each bucket's run of the sorted literals starts, for at most BucketCount runs: the
// split costs the fewest comparisons, a bucket's candidates (the places its distinct anchors
// are expected at) times the literals it holds, so that literals which are rare or share their
// anchor bytes share a bucket and frequent ones keep to themselves.
template<typename AnchorOf, typename WeightOf>
std::vector<std::size_t> bucketStarts(const std::vector<std::uint32_t> &order, const AnchorOf &anchorOf,
                                      const WeightOf &weightOf, std::size_t bucketCount)
{
    const std::size_t n = order.size();
    const std::size_t buckets = std::min(bucketCount, n);
    if (buckets == 0)
        return {};
    // cost[a][b]: the literals order[a .. b) in one bucket.
    std::vector<std::vector<std::uint64_t>> cost(n, std::vector<std::uint64_t>(n + 1, 0));
    for (std::size_t a = 0; a < n; ++a) {
        std::uint64_t candidates = 0;
        for (std::size_t b = a + 1; b <= n; ++b) {
            // Sorted by anchor bytes, equal anchors stand side by side and count once.
            if (b - 1 == a || anchorOf(order[b - 1]) != anchorOf(order[b - 2]))
                candidates += weightOf(order[b - 1]);
            cost[a][b] = candidates * (b - a);
        }
    }
    constexpr std::uint64_t None = ~std::uint64_t(0);
    // best[k][j]: the first j literals in k buckets; from[k][j]: where the last of them starts.
    std::vector<std::vector<std::uint64_t>> best(buckets + 1, std::vector<std::uint64_t>(n + 1, None));
    std::vector<std::vector<std::size_t>> from(buckets + 1, std::vector<std::size_t>(n + 1, 0));
    best[0][0] = 0;
    for (std::size_t k = 1; k <= buckets; ++k)
        for (std::size_t j = k; j <= n; ++j)
            for (std::size_t i = k - 1; i < j; ++i)
                if (best[k - 1][i] != None && best[k - 1][i] + cost[i][j] < best[k][j]) {
                    best[k][j] = best[k - 1][i] + cost[i][j];
                    from[k][j] = i;
                }
    std::vector<std::size_t> starts(buckets + 1, n);
    for (std::size_t k = buckets, j = n; k > 0; j = from[k][j], --k)
        starts[k - 1] = from[k][j];
    return starts;
}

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
    // Sorted by anchor bytes, so that literals with common anchors can share a bucket and have
    // one and the same candidates; the short ones, which allow more bytes, come first.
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
    const std::vector<std::size_t> starts = bucketStarts(order, anchorBytes, [&](std::uint32_t i) {
        // How often the sample holds the anchor bytes; too short an anchor lets most places through.
        const QByteArrayView anchor = anchorBytes(i);
        return std::uint64_t(anchor.size() < FingerprintBytes ? sample.size() : counts.count(anchor.data())) + 1;
    }, BucketCount);
    for (std::size_t b = 0; b <= BucketCount; ++b)
        m_bucketStart[b] = std::uint32_t(b < starts.size() ? starts[b] : order.size());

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

} // namespace filters
