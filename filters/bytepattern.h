#pragma once
// A substring searched for in raw line bytes, prepared once and tested many times without
// copying the line: either byte for byte, or with the letters a to z matching A to Z (every
// other byte, including each byte of a multi-byte character, must match exactly).
#include <QByteArray>
#include <QByteArrayView>

namespace filters {

class BytePattern
{
public:
    enum class Case { Sensitive, FoldAsciiLetters };

    // Found nowhere.
    BytePattern() = default;
    BytePattern(QByteArrayView needle, Case mode);
    // Found nowhere, whatever the needle: for a pattern that cannot occur in any line.
    static BytePattern never() { return {}; }

    // An empty needle is never found.
    bool foundIn(QByteArrayView haystack) const;

private:
    bool search(const char *begin, const char *end) const;
    bool sameFolded(const char *at) const;

    QByteArray m_needle; // upper-cased by the letter rule when folding
    bool m_fold = false;
};

} // namespace filters
