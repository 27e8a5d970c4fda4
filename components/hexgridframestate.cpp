#include "hexgridframestate.h"

#include "components/bytesource.h"
#include "routines/textroutines.h"

#include <algorithm>

HexFrameStatus HexFrameStatusTexts(const QString &CellText, std::int64_t RangeLength)
{
    if (CellText.isEmpty())
        return {};
    bool ok = false;
    const std::uint32_t v = CellText.toUInt(&ok, 16);
    const QByteArray bits = GroupDigits(IntToBin(v & 0xFF, 8), 4, '.');
    return {QLatin1Char(' ') + CellText, QLatin1Char(' ') + QString::fromLatin1(ZeroPad(QByteArray::number(v), 3)),
            QLatin1Char(' ') + QString::fromLatin1(bits), QLatin1Char(' ') + QChar(char16_t(v & 0xFF)),
            QLatin1Char(' ') +
                QString::fromLatin1(ZeroPad(QByteArray::number(qint64(std::max<std::int64_t>(0, RangeLength))), 5))};
}

std::int64_t THexGridFrameState::RowCountFor(std::int64_t Bytes, int BytesPerRow)
{
    if (BytesPerRow <= 0)
        return 1;
    return Bytes / BytesPerRow + 1 + (Bytes % BytesPerRow != 0 ? 1 : 0);
}

void THexGridFrameState::MarkRange(std::int64_t Flags, std::int64_t High, std::int64_t Low)
{
    LastRangeFlags = Flags;
    LastRangeHigh = High;
    LastRangeLow = Low;
    RangeGrey = Flags & 0x8000;
    RangeWhite = Flags & 0x4000;
    RangeYellow = Flags & 0x2000;
    RangeLength = Low;
    RangeEnd = RangeBase + Low - 1;
}

bool THexGridFrameState::SetMarking(std::int64_t Value)
{
    if (Value != 1) {
        Marking = false;
        return false;
    }
    const bool wasOff = !Marking;
    Marking = true;
    if (wasOff)
        MarkRange(LastRangeFlags, LastRangeHigh, LastRangeLow);
    return wasOff;
}

std::optional<GridCoord> THexGridFrameState::PlaceRange(std::int64_t Offset, std::int64_t RowCount)
{
    if (BytesPerRow == 0)
        return std::nullopt;
    RangeBase = Offset;
    return CursorTarget(Offset, RowCount);
}

std::optional<GridCoord> THexGridFrameState::CursorTarget(std::int64_t Offset, std::int64_t RowCount) const
{
    if (BytesPerRow == 0)
        return std::nullopt;
    const std::int64_t row = Offset / BytesPerRow + 1;
    const int col = int(Offset % BytesPerRow) + 1;
    return GridCoord{col, row < RowCount ? row : 1};
}

TColor THexGridFrameState::RangeColor() const
{
    if (RangeGrey)
        return 0xE0E0E0;
    if (RangeWhite)
        return 0xFFFFFF;
    if (RangeYellow)
        return 0x00CCCC;
    return 0xB9B9FF;
}

void THexGridFrameState::ClearMouseRange()
{
    MouseRangeExists = false;
    MouseStartSet = false;
    MouseStartRow = MouseEndRow = MouseStartCol = MouseEndCol = 0;
}

void THexGridFrameState::MouseRangeClick(int Col, std::int64_t Row)
{
    if (MouseStartSet) {
        if (BytesPerRow * MouseStartRow + MouseStartCol > BytesPerRow * Row + Col) {
            MouseEndRow = MouseStartRow;
            MouseEndCol = MouseStartCol;
            MouseStartRow = Row;
            MouseStartCol = Col;
        } else {
            MouseEndRow = Row;
            MouseEndCol = Col;
        }
        MouseRangeExists = true;
    } else {
        MouseStartSet = true;
        MouseStartRow = Row;
        MouseStartCol = Col;
    }
    RangeLength = OffsetOf(MouseEndCol, MouseEndRow) - OffsetOf(MouseStartCol, MouseStartRow) + 1;
}

bool THexGridFrameState::InMouseRange(int Col, std::int64_t Row) const
{
    if (MouseRangeExists) {
        const std::int64_t offset = OffsetOf(Col, Row);
        return offset >= OffsetOf(MouseStartCol, MouseStartRow) && offset <= OffsetOf(MouseEndCol, MouseEndRow);
    }
    return MouseStartSet && Col == MouseStartCol && Row == MouseStartRow;
}

QByteArray THexGridFrameState::CopyText(const QByteArray &HexText) const
{
    std::int64_t first = 0;
    std::int64_t count = 0;
    if (MouseRangeExists) {
        first = OffsetOf(MouseStartCol, MouseStartRow);
        count = OffsetOf(MouseEndCol, MouseEndRow) - first + 1;
    } else {
        first = RangeBase;
        count = RangeEnd - RangeBase + 1;
    }
    if (count <= 0 || first < 0 || 2 * first >= HexText.size())
        return {};
    return HexText.mid(qsizetype(2 * first), qsizetype(2 * count));
}

QString THexGridFrameState::CellText(const QByteArray &HexText, int Col, std::int64_t Row, int AsciiCol) const
{
    if (Row == 0) {
        if (Col == 0 || Col == AsciiCol)
            return {};
        return BytesPerRow == 10 ? QString::fromLatin1(ZeroPad(QByteArray::number(Col - 1), 2))
                                 : QStringLiteral("%1").arg(Col - 1, 2, 16, QLatin1Char('0')).toUpper();
    }
    if (Col == 0) {
        const std::int64_t offset = (Row - 1) * BytesPerRow;
        return BytesPerRow == 10 ? QString::fromLatin1(ZeroPad(QByteArray::number(qint64(offset)), 8))
                                 : QStringLiteral("%1").arg(quint64(offset), 8, 16, QLatin1Char('0')).toUpper();
    }
    if (HexText.isEmpty())
        return {};
    HexTextByteSource bytes(HexText);
    if (Col == AsciiCol) {
        QByteArray row(BytesPerRow, '\0');
        const std::int64_t n = bytes.ReadAt((Row - 1) * BytesPerRow, row.data(), BytesPerRow);
        QString text;
        for (std::int64_t i = 0; i < n; ++i) {
            const auto b = std::uint8_t(row[qsizetype(i)]);
            text += b >= 32 && b <= 126 ? QChar(char16_t(b)) : QLatin1Char('.');
        }
        return text;
    }
    const std::int64_t offset = OffsetOf(Col, Row);
    if (2 * offset + 2 > HexText.size())
        return {};
    return QString::fromLatin1(HexText.mid(qsizetype(2 * offset), 2)).toUpper();
}
