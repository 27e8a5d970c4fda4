#include "routines/textroutines.h"

#include <algorithm>

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

template<typename Keep>
QByteArray keptBytes(const QByteArray &text, Keep keep)
{
    QByteArray result;
    result.reserve(text.size());
    for (const char c : text) {
        if (keep(c))
            result.append(c);
    }
    return result;
}

} // namespace

QByteArray HexDigitsOnly(const QByteArray &Text)
{
    return keptBytes(Text, isHexDigit);
}

QByteArray CleanHexText(const QByteArray &Text, bool Pad)
{
    QByteArray digits = HexDigitsOnly(Text);
    if (Pad && digits.size() % 2 != 0)
        digits.prepend('0');
    return digits;
}

QByteArray NormalizeHexText(const QByteArray &Text)
{
    return CleanHexText(Text, true);
}

QByteArray FormatHexText(const QByteArray &Text, int Mode)
{
    QByteArray digits = HexDigitsOnly(Text);
    if (digits.size() % 2 != 0) {
        if (Mode == 1)
            digits.prepend('0');
        else if (Mode == 2)
            digits.append('0');
    }
    return digits;
}

QByteArray BytesToHex(const void *Buffer, qsizetype Count)
{
    if (!Buffer || Count < 1)
        return {};
    static constexpr char digits[] = "0123456789ABCDEF";
    const auto *bytes = static_cast<const unsigned char *>(Buffer);
    QByteArray result(Count * 2, Qt::Uninitialized);
    char *out = result.data(); // one detach check, not one per digit
    for (qsizetype i = 0; i < Count; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    return result;
}

QByteArray PadAndGroupDigits(const QByteArray &Text, int Minimum, int Group, char Separator)
{
    // The sign is not a digit: "-" + "123" grouped is "-123", not "-.123".
    const bool negative = Text.startsWith('-');
    QByteArray digits = negative ? Text.mid(1) : Text;
    const qsizetype minimumDigits = qsizetype(Minimum) - (negative ? 1 : 0);
    if (digits.size() < minimumDigits)
        digits.prepend(QByteArray(minimumDigits - digits.size(), '0'));

    QByteArray result;
    if (negative)
        result.append('-');
    if (Group < 1)
        return result + digits;
    result.reserve(result.size() + digits.size() + digits.size() / Group);
    const qsizetype firstGroup = digits.size() % Group == 0 ? Group : digits.size() % Group;
    for (qsizetype start = 0; start < digits.size();) {
        const qsizetype length = start == 0 ? firstGroup : Group;
        if (start > 0)
            result.append(Separator);
        result.append(digits.mid(start, length));
        start += length;
    }
    return result;
}

QByteArray GroupDigits(const QByteArray &Text, int Group, char Separator)
{
    return Text.isEmpty() ? QByteArray() : PadAndGroupDigits(Text, 0, Group, Separator);
}

QByteArray ZeroPad(const QByteArray &Text, int Length)
{
    return Text.isEmpty() ? QByteArray() : PadAndGroupDigits(Text, Length, 0, '\0');
}

QByteArray IntToBin(std::uint32_t Value, int Bits)
{
    if (Bits < 1)
        return {};
    const int count = std::min(Bits, 32);
    QByteArray result(count, '0');
    for (int i = 0; i < count; ++i) {
        if (Value & (std::uint32_t(1) << i))
            result[count - 1 - i] = '1';
    }
    return result;
}

QByteArray RemoveSpaces(const QByteArray &Text)
{
    return keptBytes(Text, [](char c) { return c != ' '; });
}

bool IsInteger(const QByteArray &Text)
{
    const QByteArray digits = Text.startsWith('-') ? Text.mid(1) : Text;
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isDigit);
}

QByteArray RemoveControlChars(const QByteArray &Text)
{
    return keptBytes(Text, [](char c) { return static_cast<unsigned char>(c) >= 32; });
}
