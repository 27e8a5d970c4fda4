#include "bitfield.h"

#include <QString>

#include <algorithm>
#include <bit>

namespace pagelyn {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int decimalDigits(std::int64_t Value)
{
    int digits = 1;
    for (; Value >= 10; Value /= 10)
        ++digits;
    return digits;
}

} // namespace

BitField BitField::Normalized() const
{
    BitField field = *this;
    field.Start = std::max<std::int64_t>(0, Start);
    field.Pos = std::max<std::int64_t>(0, Pos) + field.Start / 8;
    field.Start %= 8;
    field.Count = std::max<std::int64_t>(0, Count);
    return field;
}

std::int64_t BitField::ByteSpan() const
{
    const BitField field = Normalized();
    return field.Count == 0 ? 0 : (field.Start + field.Count + 7) / 8;
}

std::uint8_t BitField::MaskAt(std::int64_t Index) const
{
    const BitField field = Normalized();
    const std::int64_t span = ByteSpan();
    if (Index < 0 || Index >= span)
        return 0;
    const int start = int(field.Start);
    const bool stream = field.Mode == gmStream;
    unsigned mask = 0xFF;
    if (Index == 0)
        mask = stream ? 0xFFu >> start : (0xFFu << start) & 0xFF;
    if (span == 1) {
        const int unused = int(8 - start - field.Count);
        mask &= stream ? (0xFFu << unused) & 0xFF : 0xFFu >> unused;
    } else if (Index == span - 1) {
        const int rest = int((start + field.Count) % 8);
        if (rest != 0)
            mask &= stream ? (0xFFu << (8 - rest)) & 0xFF : 0xFFu >> (8 - rest);
    }
    return std::uint8_t(mask);
}

std::uint8_t BitField::MaskOfByte(std::int64_t Offset) const
{
    return MaskAt(Offset - FirstByte());
}

QByteArray BitGridValue(const QByteArray &Text)
{
    QByteArray digits;
    digits.reserve(Text.size());
    for (char c : Text)
        if (hexValue(c) >= 0)
            digits.append(c);
    return digits.isEmpty() ? QByteArrayLiteral("00") : digits;
}

QByteArray HexDigitsToBytes(const QByteArray &HexDigits)
{
    QByteArray bytes((HexDigits.size() + 1) / 2, '\0');
    for (qsizetype i = 0; i < HexDigits.size(); ++i) {
        const int v = std::max(0, hexValue(HexDigits[i]));
        bytes[i / 2] = char(std::uint8_t(bytes[i / 2]) | (i % 2 == 0 ? v << 4 : v));
    }
    return bytes;
}

QByteArray FieldBits(const QByteArray &Bytes, const BitField &Field, TSelKind Kind)
{
    const BitField field = Field.Normalized();
    const std::int64_t span = field.ByteSpan();
    // The whole field must lie in the data, wherever it starts.
    if (span == 0 || field.Pos + span > Bytes.size())
        return {};
    QByteArray bits;
    bits.reserve(qsizetype(field.Count));
    for (std::int64_t k = 0; k < span; ++k) {
        const std::int64_t i = Kind == skBig ? k : span - 1 - k;
        const unsigned mask = field.MaskAt(i);
        const unsigned value = std::uint8_t(Bytes[qsizetype(field.Pos + i)]) & mask;
        const int low = std::countr_zero(mask);
        const int width = std::popcount(mask);
        for (int b = width - 1; b >= 0; --b)
            bits.append((value >> (low + b)) & 1 ? '1' : '0');
    }
    return bits;
}

BitGridLayout::BitGridLayout(std::int64_t HexDigits, int BytesPerRow, bool HexColumns)
    : m_hexDigits(std::max<std::int64_t>(0, HexDigits))
    , m_bytesPerRow(std::clamp(BytesPerRow, 1, 4))
    , m_hexColumns(HexColumns)
{
}

std::int64_t BitGridLayout::RowCount() const
{
    const std::int64_t perRow = 2 * m_bytesPerRow;
    return 1 + std::max<std::int64_t>(1, (m_hexDigits + perRow - 1) / perRow);
}

std::int64_t BitGridLayout::ByteOfBitCell(int Col, std::int64_t Row) const
{
    return RowOffset(Row) + (Col - 1) / 8;
}

std::int64_t BitGridLayout::ByteOfHexCell(int Col, std::int64_t Row) const
{
    return RowOffset(Row) + (Col - BitColumns() - 1) / 2;
}

int BitGridLayout::OffsetDigits(bool Decimal) const
{
    const int base = m_hexDigits >= 65538 ? 8 : 4;
    const std::int64_t last = RowOffset(RowCount() - 1);
    int needed = 1;
    if (Decimal) {
        needed = decimalDigits(last);
    } else {
        for (std::int64_t v = last; v >= 16; v /= 16)
            ++needed;
    }
    return std::max(base, needed);
}

QString BitHeaderText(TGridMode Mode, int Col)
{
    const int inByte = (Col - 1) % 8;
    const int number = Mode == gmStream ? inByte : 7 - inByte;
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString BitRowOffsetText(std::int64_t Offset, int Digits, bool Decimal)
{
    return QStringLiteral("%1").arg(qulonglong(Offset), Digits, Decimal ? 10 : 16, QLatin1Char('0')).toUpper();
}

QChar BitDigit(std::uint8_t Byte, int MaskBit)
{
    return (Byte >> MaskBit) & 1 ? QLatin1Char('1') : QLatin1Char('0');
}

QChar HexDigitOf(std::uint8_t Byte, bool High)
{
    return QLatin1Char("0123456789ABCDEF"[High ? Byte >> 4 : Byte & 0xF]);
}

bool HexDigitSelected(std::uint8_t Mask, bool High)
{
    return High ? Mask > 15 : (Mask & 0x0F) != 0;
}

} // namespace pagelyn
