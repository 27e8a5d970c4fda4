#pragma once
// Hex and number text routines that the hex viewer's grid, windows and dialogs share.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace nibblet {

// Text padded with leading "0" to Width; with Group > 0, Separator between groups of Group
// characters counted from the right.
QString FormatGrouped(const QString &Text, int Width, int Group, const QString &Separator);
// Empty stays empty; otherwise grouped without padding.
QString FormatDigitGroups(const QString &Text, int Group, const QString &Separator);
bool IsHexString(const QString &Text);
QString FilterHexDigits(const QString &Text);
// FilterHexDigits; with Pad, an odd count gets a leading "0".
QString NormalizeHexText(const QString &Text, bool Pad);
// Each pair of hex digits from the left is one byte, an odd last digit is ignored; false for an
// empty text or one with other characters.
bool HexTextToBytes(const QString &Text, QByteArray &Bytes);
QString BytesToHexText(const unsigned char *Bytes, std::int64_t Count);
// Per byte: Prefix, two upper-case hex digits and ",".
QString BytesToCsvText(const unsigned char *Bytes, std::int64_t Count, const QString &Prefix);
QString StripBlanks(const QString &Text);
bool IsDecimalString(const QString &Text);
QString FilterDecimalDigits(const QString &Text);
// The low N bits of Value, most significant first.
QString IntToBinText(std::uint64_t Value, int N);
QString StripLineBreaks(const QString &Text);
bool IsCsvHexText(const QString &Text);

// Hex of Value in upper case without leading zeros.
QString HexOf(std::uint64_t Value);

} // namespace nibblet
