#pragma once
// The readers of pasted hex texts: plain hex digits, comma-separated hex values with "0x", "x"
// or "$" prefixes, and comma-separated decimal values.
#include <QByteArray>
#include <QString>

namespace nibblet {

// The paste modes of the clipboard import.
enum class PasteMode { HexText = 0, CsvHex = 1, CsvDec = 2 };
PasteMode PasteModeFromInt(int Value);

// The hex digits of each usable value, each value two digits or more.
QString ParseCsvHex(const QString &Text);
// Each usable value's low byte as two hex digits.
QString ParseCsvDec(const QString &Text);
// The bytes a pasted text stands for in Mode; empty when it holds none.
QByteArray BytesFromPastedText(const QString &Text, PasteMode Mode);

} // namespace nibblet
