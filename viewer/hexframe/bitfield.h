#pragma once
// What the bit grid shows, without a widget: bytes given as hex text laid out one to four a row
// as bit and hex digit cells, and a bit field (which may cross byte borders) read as a binary
// number, little or big endian, in byte order or as a bit stream. Byte positions are 64-bit.
#include <QByteArray>

#include <cstdint>

namespace pagelyn {

// gmWord and gmLong are kept for the stored type; they read bytes as gmByte does.
enum TGridMode { gmByte, gmWord, gmLong, gmStream };
enum TSelKind { skLittle, skBig };

// Count bits from bit Start of byte Pos. In gmStream Start counts columns from the most
// significant bit; otherwise it is the bit number from the least significant bit.
struct BitField
{
    std::int64_t Pos = 0;
    std::int64_t Start = 0;
    std::int64_t Count = 0;
    TGridMode Mode = gmByte;

    // The same field with Start inside the first byte: a start of 8 or more counts on into the
    // following bytes.
    BitField Normalized() const;
    // Bytes the field touches, from its first byte.
    std::int64_t ByteSpan() const;
    std::int64_t FirstByte() const { return Normalized().Pos; }
    // The field's bits in byte FirstByte() + Index, as a mask whose bit 7 is the byte's leftmost
    // column; 0 outside the field.
    std::uint8_t MaskAt(std::int64_t Index) const;
    // The mask over the byte at Offset.
    std::uint8_t MaskOfByte(std::int64_t Offset) const;
};

// Only the hex digits of Text; "00" when none are left.
QByteArray BitGridValue(const QByteArray &Text);
// The bytes of a hex digit text, two digits a byte; an odd last digit is the high half of a last
// byte, as a row pads its digits with "0" on the right.
QByteArray HexDigitsToBytes(const QByteArray &HexDigits);

// The field's value as "0"/"1" digits, one a bit (Count digits): for each byte it touches its
// bits most significant first, the bytes in order (skBig) or last byte first (skLittle). Empty
// for an empty field and for a field that reaches beyond Bytes.
QByteArray FieldBits(const QByteArray &Bytes, const BitField &Field, TSelKind Kind);

// The rows of the grid: a header row, then BytesPerRow bytes a row.
class BitGridLayout
{
public:
    BitGridLayout(std::int64_t HexDigits, int BytesPerRow, bool HexColumns);

    int BytesPerRow() const { return m_bytesPerRow; }
    int BitColumns() const { return 8 * m_bytesPerRow; }
    int HexColumns() const { return m_hexColumns ? 2 * m_bytesPerRow : 0; }
    int ColumnCount() const { return 1 + BitColumns() + HexColumns(); }
    // At least one data row, so that no value shows as nothing.
    std::int64_t RowCount() const;
    bool IsBitColumn(int Col) const { return Col >= 1 && Col <= BitColumns(); }
    bool IsHexColumn(int Col) const { return Col > BitColumns() && Col < ColumnCount(); }
    // The byte a data cell shows, and the mask bit of its column (bit 7 = leftmost).
    std::int64_t ByteOfBitCell(int Col, std::int64_t Row) const;
    int MaskBitOfColumn(int Col) const { return 7 - (Col - 1) % 8; }
    std::int64_t ByteOfHexCell(int Col, std::int64_t Row) const;
    // The first hex column of a byte pair shows its high digit.
    bool IsHighDigitColumn(int Col) const { return (Col - BitColumns() - 1) % 2 == 0; }
    // Digits of the offset column: 4, or 8 once the value holds 65,538 digits or more, and more
    // still when the largest offset needs them.
    int OffsetDigits(bool Decimal) const;
    std::int64_t RowOffset(std::int64_t Row) const { return (Row - 1) * m_bytesPerRow; }

private:
    std::int64_t m_hexDigits;
    int m_bytesPerRow;
    bool m_hexColumns;
};

// Texts the grid draws: the header's bit numbers, a row's offset, a bit and a hex digit.
QString BitHeaderText(TGridMode Mode, int Col);
QString BitRowOffsetText(std::int64_t Offset, int Digits, bool Decimal);
// '0' or '1' for the bit of Byte under mask bit MaskBit.
QChar BitDigit(std::uint8_t Byte, int MaskBit);
QChar HexDigitOf(std::uint8_t Byte, bool High);
// Whether the hex digit of a byte under mask Mask belongs to the field.
bool HexDigitSelected(std::uint8_t Mask, bool High);

} // namespace pagelyn
