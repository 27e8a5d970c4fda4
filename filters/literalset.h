#pragma once
// Several literals searched for in one pass over a long run of bytes: every place where any of
// them fits whole is reported in ascending order, so many filter patterns cost one read of the
// log. Candidates come from three bytes of each literal, tested for thirty-two places at once
// through nibble tables; only candidates are compared in full. The three bytes are the ones
// that a sample of the text holds least often, so that words on every line of a log (a field
// name before the value sought) do not make every line a candidate.
#include "filters/literalsearch.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace filters {

class LiteralSet
{
public:
    // Literals that find nothing are never reported. The sample is text like the text to be
    // searched; without one, each literal's first bytes are taken.
    explicit LiteralSet(std::vector<LiteralFinder> literals, QByteArrayView sample = {});

    std::size_t size() const { return m_literals.size(); }

    // Called for literal number literal (its index in the list given) standing at at.
    using HitSink = std::function<void(std::size_t literal, const char *at)>;
    // Every place in [from, end) where a literal fits whole, in ascending order of the places'
    // anchor bytes, at + anchorOffset(literal) (the hits with one anchor byte in any order). No
    // byte outside [from, end) is read.
    void findAll(const char *from, const char *end, const HitSink &found) const;
    // Where in the literal the bytes lie that its candidates are found by.
    std::size_t anchorOffset(std::size_t literal) const { return m_anchors[literal]; }

private:
    static constexpr int FingerprintBytes = 3;
    // One bit of a table entry each: the first eight and the second eight are tested as two
    // sets of byte tables, so that words that many lines hold rarely share a bucket.
    static constexpr int BucketCount = 16;

    // The anchor places [at, end) of a search of [from, end).
    void findPortable(const char *from, const char *at, const char *end, const HitSink &found) const;
    void findAvx2(const char *from, const char *end, const HitSink &found) const;
    // Compares the literals of the candidate's buckets in full, each where its anchor bytes
    // would stand at the candidate place.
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

} // namespace filters
