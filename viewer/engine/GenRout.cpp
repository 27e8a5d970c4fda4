#include "viewer/engine/GenRout.h"

#include "routines/textroutines.h"

namespace pagelyn {

QString FormatDigits(const QString &Text, int MinLength, int GroupSize, const QString &Separator)
{
    if (Text.isEmpty())
        return {};
    // Grouped with a one-byte stand-in, then the stand-in replaced: the separator may be any text.
    QString padded = QString::fromUtf8(::PadAndGroupDigits(Text.toUtf8(), MinLength, GroupSize, '\x01'));
    return padded.replace(QChar(1), Separator);
}

QString ZeroPad(const QString &Text, int Length)
{
    return FormatDigits(Text, Length, 0, {});
}

QString GroupText(const QString &Text, int GroupSize, const QString &Separator)
{
    return FormatDigits(Text, 0, GroupSize, Separator);
}

QString FilterHexDigits(const QString &Text)
{
    return QString::fromLatin1(::HexDigitsOnly(Text.toLatin1()));
}

QString CleanHexText(const QString &Text)
{
    return QString::fromLatin1(::CleanHexText(Text.toLatin1(), true));
}

QString IntToBin(std::uint32_t Value, int Bits)
{
    return QString::fromLatin1(::IntToBin(Value, Bits));
}

bool IsDecimalDigits(const QString &Text)
{
    return !Text.isEmpty() && std::all_of(Text.begin(), Text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace pagelyn
