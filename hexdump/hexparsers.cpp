#include "hexdump/hexparsers.h"

#include "hexdump/GenRout.h"

#include <QStringList>

#include <limits>

namespace nibblet {

namespace {

// Blanks and line breaks go first, so a line break alone never separates two values; every
// token keeps its closing ",".
QStringList csvTokens(const QString &Text)
{
    QString clean = StripLineBreaks(StripBlanks(Text));
    if (!clean.isEmpty() && !clean.endsWith(QLatin1Char(',')))
        clean.append(QLatin1Char(','));
    QStringList tokens;
    qsizetype from = 0;
    for (qsizetype comma = clean.indexOf(QLatin1Char(',')); comma >= 0; comma = clean.indexOf(QLatin1Char(','), from)) {
        tokens.append(clean.mid(from, comma - from + 1));
        from = comma + 1;
    }
    return tokens;
}

void dropThrough(QString &Token, const QString &Marker)
{
    const qsizetype at = Token.toUpper().indexOf(Marker);
    if (at >= 0)
        Token.remove(0, at + Marker.size());
}

QString withoutPrefixes(QString Token)
{
    dropThrough(Token, QStringLiteral("0X"));
    dropThrough(Token, QStringLiteral("X"));
    dropThrough(Token, QStringLiteral("$"));
    return Token;
}

} // namespace

PasteMode PasteModeFromInt(int Value)
{
    return Value == 1 ? PasteMode::CsvHex : Value == 2 ? PasteMode::CsvDec : PasteMode::HexText;
}

QString ParseCsvHex(const QString &Text)
{
    QString out;
    for (const QString &raw : csvTokens(Text)) {
        const QString token = withoutPrefixes(raw);
        if (IsCsvHexText(token))
            out.append(NormalizeHexText(token, true));
    }
    return out;
}

QString ParseCsvDec(const QString &Text)
{
    QString out;
    for (const QString &raw : csvTokens(Text)) {
        const QString digits = FilterDecimalDigits(withoutPrefixes(raw));
        bool ok = false;
        const qulonglong value = digits.toULongLong(&ok);
        if (digits.isEmpty() || !ok || value > std::numeric_limits<quint32>::max())
            continue;
        out.append(QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
    }
    return out;
}

QByteArray BytesFromPastedText(const QString &Text, PasteMode Mode)
{
    QString digits;
    switch (Mode) {
    case PasteMode::CsvHex:
        digits = ParseCsvHex(Text);
        break;
    case PasteMode::CsvDec:
        digits = ParseCsvDec(Text);
        break;
    case PasteMode::HexText:
        digits = FilterHexDigits(Text);
        break;
    }
    if (digits.isEmpty())
        return {};
    if (digits.size() % 2 != 0)
        digits.prepend(QLatin1Char('0'));
    QByteArray bytes;
    if (!HexTextToBytes(digits, bytes))
        return {};
    return bytes;
}

} // namespace nibblet
