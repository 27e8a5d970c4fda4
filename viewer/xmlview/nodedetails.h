#pragma once
// The texts the tool windows show for a row: its attribute information, its value as hex, text
// or ASCII, and the input data of a decoder result as hex digits.
#include "resulttree.h"

#include <QString>

#include <optional>

namespace xmlview {

// Decoder results: the additional-info texts that the row's "TEXTID" and "LINKID" attributes
// name; other XML: every attribute as "name : value", a line each.
QString BuildAttributeInfo(const ResultTree &tree, const TreeRow &row);

// Hex pairs as characters of the system's 8-bit code page (a trailing single digit is dropped);
// for ASCII, characters below 32 become the character 127. Nothing when a pair is not hex.
std::optional<QString> hexPairsAsText(const QString &hex, bool ascii);

// The text of the input-data element's first child, hex digits only, made even with a leading 0.
QString inputDataHex(const ResultTree &tree);

// The two characters "\" and "n" as line breaks, as decoders write them into descriptions.
QString withLineBreaks(QString text);

// Memos wrap their lines only below this length: wrapping a longer text costs too much.
inline constexpr int WordWrapLimit = 4097;

} // namespace xmlview
