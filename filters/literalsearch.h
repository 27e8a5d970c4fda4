#pragma once
// A literal searched for in raw bytes, byte for byte or with the letters a to z matching A to Z
// (every other byte, including each byte of a multi-byte character, must match exactly). One
// routine serves the test of a single line and the search through a long run of a log's bytes.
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
    bool matchesAt(const char *at) const;

private:
    const char *findPortable(const char *from, const char *end) const;
    const char *findAvx2(const char *from, const char *end) const;

    QByteArray m_needle;
    // Per needle byte: a line byte b matches when (b & mask) == needle byte.
    QByteArray m_masks;
    bool m_fold = false;
};

} // namespace filters
