#include "hexdump/GenRout.h"

namespace nibblet {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

bool isDecimalDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

template <typename Pred>
QString keepOnly(const QString &Text, Pred keep)
{
    QString out;
    out.reserve(Text.size());
    for (const QChar c : Text)
        if (keep(c))
            out.append(c);
    return out;
}

template <typename Pred>
bool nonEmptyAndAll(const QString &Text, Pred test)
{
    if (Text.isEmpty())
        return false;
    for (const QChar c : Text)
        if (!test(c))
            return false;
    return true;
}

const char kHexDigits[] = "0123456789ABCDEF";

} // namespace

QString FormatGrouped(const QString &Text, int Width, int Group, const QString &Separator)
{
    QString padded = Text;
    if (padded.size() < Width)
        padded.prepend(QString(Width - padded.size(), QLatin1Char('0')));
    if (Group <= 0)
        return padded;
    QString out;
    for (qsizetype i = 0; i < padded.size(); ++i) {
        if (i > 0 && (padded.size() - i) % Group == 0)
            out.append(Separator);
        out.append(padded[i]);
    }
    return out;
}

QString FormatDigitGroups(const QString &Text, int Group, const QString &Separator)
{
    if (Text.isEmpty())
        return {};
    QString out = FormatGrouped(Text, 0, Group, Separator);
    if (!Separator.isEmpty() && out.endsWith(Separator))
        out.chop(Separator.size());
    return out;
}

bool IsHexString(const QString &Text)
{
    return nonEmptyAndAll(Text, isHexDigit);
}

QString FilterHexDigits(const QString &Text)
{
    return keepOnly(Text, isHexDigit);
}

QString NormalizeHexText(const QString &Text, bool Pad)
{
    QString digits = FilterHexDigits(Text);
    if (Pad && digits.size() % 2 != 0)
        digits.prepend(QLatin1Char('0'));
    return digits;
}

bool HexTextToBytes(const QString &Text, QByteArray &Bytes)
{
    if (!IsHexString(Text))
        return false;
    Bytes = QByteArray::fromHex(Text.left(Text.size() / 2 * 2).toLatin1());
    return true;
}

QString BytesToHexText(const unsigned char *Bytes, std::int64_t Count)
{
    QString out;
    if (!Bytes || Count <= 0)
        return out;
    out.reserve(qsizetype(2 * Count));
    for (std::int64_t i = 0; i < Count; ++i) {
        out.append(QLatin1Char(kHexDigits[Bytes[i] >> 4]));
        out.append(QLatin1Char(kHexDigits[Bytes[i] & 15]));
    }
    return out;
}

QString BytesToCsvText(const unsigned char *Bytes, std::int64_t Count, const QString &Prefix)
{
    QString out;
    for (std::int64_t i = 0; Bytes && i < Count; ++i) {
        out.append(Prefix);
        out.append(QLatin1Char(kHexDigits[Bytes[i] >> 4]));
        out.append(QLatin1Char(kHexDigits[Bytes[i] & 15]));
        out.append(QLatin1Char(','));
    }
    return out;
}

QString StripBlanks(const QString &Text)
{
    return keepOnly(Text, [](QChar c) { return c != QLatin1Char(' '); });
}

bool IsDecimalString(const QString &Text)
{
    return nonEmptyAndAll(Text, isDecimalDigit);
}

QString FilterDecimalDigits(const QString &Text)
{
    return keepOnly(Text, isDecimalDigit);
}

QString IntToBinText(std::uint64_t Value, int N)
{
    QString out;
    for (int bit = N - 1; bit >= 0; --bit)
        out.append(bit < 64 && (Value >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0'));
    return out;
}

QString StripLineBreaks(const QString &Text)
{
    return keepOnly(Text, [](QChar c) { return c != QLatin1Char('\r') && c != QLatin1Char('\n'); });
}

bool IsCsvHexText(const QString &Text)
{
    return nonEmptyAndAll(Text, [](QChar c) { return c == QLatin1Char(',') || isHexDigit(c); });
}

QString HexOf(std::uint64_t Value)
{
    return QString::number(Value, 16).toUpper();
}

} // namespace nibblet
