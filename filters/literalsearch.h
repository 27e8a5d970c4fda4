#pragma once
// Finds every place of one literal in a long run of bytes (a whole chunk of a log rather than a
// single line), byte for byte or with a to z matching A to Z, thirty-two positions at a time.
#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <cstdint>

namespace filters {

class LiteralFinder
{
public:
    enum class Case { Sensitive, FoldAsciiLetters };

    // Finds nothing.
    LiteralFinder() = default;
    LiteralFinder(QByteArrayView needle, Case mode);

    // An empty needle is found nowhere.
    bool findsNothing() const { return m_needle.isEmpty(); }
    // The first place in [from, end) where the whole needle fits; nullptr when there is none.
    const char *find(const char *from, const char *end) const;

private:
    const char *findPortable(const char *from, const char *end) const;
    const char *findAvx2(const char *from, const char *end) const;
    bool matchesAt(const char *at) const;

    QByteArray m_needle; // upper-cased by the letter rule when folding
    // Per needle byte: a line byte b matches when (b & mask) == needle byte.
    QByteArray m_masks;
    bool m_fold = false;
};

} // namespace filters
