#pragma once
// Small routines on byte texts shared by the windows, the decoders and the hex views: hex text,
// digit grouping, zero padding, bits and cleaning. Texts are UTF-8 (or raw log) bytes, held in
// QByteArray, and every count is in bytes; a display caller converts with QString::fromUtf8.
#include <QByteArray>

#include <cstdint>

// The characters 0-9, A-F and a-f of Text, in their order.
QByteArray HexDigitsOnly(const QByteArray &Text);
// HexDigitsOnly, with "0" put in front of an odd count when Pad is set.
QByteArray CleanHexText(const QByteArray &Text, bool Pad);
QByteArray NormalizeHexText(const QByteArray &Text);
// HexDigitsOnly; an odd count gets "0" in front in mode 1, "0" appended in mode 2.
QByteArray FormatHexText(const QByteArray &Text, int Mode);
// Two upper-case hex digits per byte, high nibble first; empty without a buffer or for Count < 1.
QByteArray BytesToHex(const void *Buffer, qsizetype Count);

// Text padded with "0" in front to Minimum bytes, then Separator put between groups of Group
// bytes counted from the right (no grouping for Group < 1). A leading "-" stands before the
// padding and the groups, as in -05 and -1.234.
QByteArray PadAndGroupDigits(const QByteArray &Text, int Minimum, int Group, char Separator);
// Empty for an empty text, else grouped without padding (counters: group 3 and ".").
QByteArray GroupDigits(const QByteArray &Text, int Group, char Separator);
// Empty for an empty text, else padded with "0" in front to Length; a longer text stays.
QByteArray ZeroPad(const QByteArray &Text, int Length);

// The lowest Bits bits (at most 32) of Value as "0" and "1", most significant first; empty for
// Bits < 1.
QByteArray IntToBin(std::uint32_t Value, int Bits);

// Text without its blanks (byte 32); tabs and other white space stay.
QByteArray RemoveSpaces(const QByteArray &Text);
// True for digits 0-9 with at most a "-" in front; the text must hold at least one digit.
bool IsInteger(const QByteArray &Text);
// Text without the bytes below 32.
QByteArray RemoveControlChars(const QByteArray &Text);
