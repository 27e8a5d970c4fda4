#pragma once
// A literal searched for in raw bytes, byte for byte or with the letters a to z matching A to Z
// (every other byte, including each byte of a multi-byte character, must match exactly). One
// routine serves the test of a single line and the search through a long run of a log's bytes.
// The search is the two-way kind, so it stays linear on repetitive text and long patterns; the
// places it tries are picked by a vector test of two of the needle's bytes, which skips ordinary
// text at memory speed.
#include <QByteArray>
#include <QByteArrayView>

namespace filters {

// Whether the processor runs the 32-byte search paths; they are chosen at run time.
bool cpuHasAvx2();

class LiteralFinder
{
public:
    enum class Case { Sensitive, FoldAsciiLetters };

    // Finds nothing.
    LiteralFinder() = default;
    LiteralFinder(QByteArrayView needle, Case mode);
    // Finds nothing, whatever the needle: for a pattern that cannot occur in any line.
    static LiteralFinder never() { return {}; }

    // An empty needle is found nowhere.
    bool findsNothing() const { return m_needle.isEmpty(); }
    // The first place in [from, end) where the whole needle fits; nullptr when there is none.
    // No byte outside [from, end) is read.
    const char *find(const char *from, const char *end) const;
    bool foundIn(QByteArrayView haystack) const
    {
        return find(haystack.data(), haystack.data() + haystack.size()) != nullptr;
    }

    // The needle as it is compared: upper-cased by the letter rule when folding.
    QByteArrayView needle() const { return m_needle; }
    bool foldsLetters() const { return m_fold; }
    // Whether the needle stands at at; the caller makes sure that it fits there.
    bool matchesAt(const char *at) const { return mismatchFrom(at, 0, m_needle.size()) == m_needle.size(); }

private:
    // The first k in [i, to) where the bytes at window + k do not fit the needle's; to when all fit.
    qsizetype mismatchFrom(const char *window, qsizetype i, qsizetype to) const;
    bool testBytesFit(const char *window) const;
    // The first place in [at, lastStart] where both test bytes fit; -1 when there is none.
    qsizetype nextCandidate(const char *from, qsizetype at, qsizetype lastStart) const;
    qsizetype nextCandidatePortable(const char *from, qsizetype at, qsizetype lastStart) const;
    qsizetype nextCandidateAvx2(const char *from, qsizetype at, qsizetype lastStart) const;

    QByteArray m_needle;
    // Per needle byte: a line byte b matches when (b & mask) == needle byte.
    QByteArray m_masks;
    bool m_fold = false;
    // The needle cut where its left and right parts repeat least (the critical place), the
    // right part's period, whether the whole needle has that period, and the shift after a
    // mismatch in the left part when it has not.
    qsizetype m_critical = 0;
    qsizetype m_period = 1;
    bool m_periodic = false;
    qsizetype m_leftShift = 1;
    // Offsets of the two needle bytes that the vector test looks at.
    qsizetype m_testA = 0, m_testB = 0;
};

} // namespace filters
