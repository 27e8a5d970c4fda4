#pragma once
// The Windows-1252 code page, the programs' "ANSI" text. Lossless both ways for all 256 byte
// values: the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for
// the control characters of the same number, so bytes turned into text and back stay the same.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

QString cp1252ToString(QByteArrayView bytes);

// Characters the code page has no byte for become "?".
QByteArray stringToCp1252(QStringView text);

// Straight from Windows-1252 bytes to UTF-8 bytes; ASCII runs are copied as they are.
QByteArray cp1252ToUtf8(QByteArrayView bytes);

} // namespace platform
