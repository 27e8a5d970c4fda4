#include "hexdump/hexcells.h"

#include "hexdump/GenRout.h"
#include "platform/cp1252.h"

#include <algorithm>

namespace nibblet {

int OffsetDigitsFor(std::int64_t Size, THexGridMode Mode)
{
    const auto last = std::uint64_t(std::max<std::int64_t>(0, Size - 1));
    if (Mode == gmHex) {
        const int digits = int(QString::number(last, 16).size());
        return std::max(8, (digits + 3) / 4 * 4);
    }
    return std::max(10, int(QString::number(last).size()));
}

QString OffsetText(std::int64_t Offset, THexGridMode Mode, int Digits)
{
    const QString digits = Mode == gmHex ? HexOf(std::uint64_t(Offset)) : QString::number(Offset);
    return FormatGrouped(digits, Digits, 0, {});
}

void MarkedRange::MarkAt(std::int64_t P)
{
    if (length == 0)
        anchor = false;
    const std::int64_t end = start + length;
    if (anchor && P > start) {
        length = P - start + 1;
    } else if (anchor) {
        start = P;
        length = end - P;
    } else {
        anchor = true;
        start = P;
        length = 1;
    }
}

CellLook CellLookFor(std::int64_t Offset, const MarkedRange &Range, const BlockMarking &Blocks, bool FocusedCursor)
{
    if (Range.Contains(Offset))
        return CellLook::Marked;
    if (Blocks.Applies(Offset))
        return Blocks.InColouredBlock(Offset) ? CellLook::BlockOn : CellLook::BlockOff;
    return FocusedCursor ? CellLook::Cursor : CellLook::Plain;
}

QString AsciiCharText(unsigned char Byte)
{
    if (Byte < 32)
        return QStringLiteral(".");
    const char c = char(Byte);
    return platform::cp1252ToString(QByteArrayView(&c, 1));
}

} // namespace nibblet
