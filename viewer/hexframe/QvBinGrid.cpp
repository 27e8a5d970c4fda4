#include "QvBinGrid.h"

#include "components/hexgridpaint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace pagelyn {

namespace {

constexpr platform::ColorRef kHeaderBack = 0xD4D4D4;
constexpr platform::ColorRef kHeaderText = 0x606060;
constexpr platform::ColorRef kOddGroupBack = 0xFFFFE1;
constexpr platform::ColorRef kCream = 0xF0FBFF;

QFont smallFont(int PixelSize)
{
    QFont font(QStringLiteral("Small Fonts"));
    font.setPixelSize(PixelSize);
    return font;
}

QColor colour(platform::ColorRef Value)
{
    return platform::toQColor(Value);
}

// A line of Width pixels along the cell's left edge.
void leftLine(QPainter &Painter, const QRect &Rect, int Width, const QColor &Colour)
{
    Painter.fillRect(QRect(Rect.left(), Rect.top(), Width, Rect.height()), Colour);
}

} // namespace

TQvBinGrid::TQvBinGrid(QWidget *parent)
    : CellGrid(parent)
{
    SetFixedCols(1);
    SetFixedRows(1);
    SetDefaultColWidth(13);
    SetDefaultRowHeight(15);
    SetFixedRowHeight(12);
    SetGridLineWidth(1);
    m_bytes = HexDigitsToBytes(m_value);
    Relayout();
}

BitGridLayout TQvBinGrid::Layout() const
{
    return BitGridLayout(m_value.size(), m_bytesPerRow, m_options & boHexCol);
}

void TQvBinGrid::Relayout()
{
    const BitGridLayout layout = Layout();
    SetColCount(layout.ColumnCount());
    SetRowCount(layout.RowCount());
    const int digits = layout.OffsetDigits(m_options & boDecimal);
    // Wide enough for the widest offset drawn, never narrower than the design's column.
    const int textWidth = QFontMetrics(smallFont(9)).horizontalAdvance(QString(digits, QLatin1Char('F')));
    SetColWidth(0, std::max(28, textWidth + 4));
    if (Col() < 1 || Col() > layout.BitColumns())
        SetCell(1, std::max<std::int64_t>(1, Row()));
    viewport()->update();
}

void TQvBinGrid::SetBinGridBytes(int Value)
{
    Value = std::clamp(Value, 1, 4);
    if (Value == m_bytesPerRow)
        return;
    m_bytesPerRow = Value;
    Relayout();
}

void TQvBinGrid::SetBinGridOptions(TBinGridOptions Value)
{
    if (Value == m_options)
        return;
    m_options = Value;
    Relayout();
}

void TQvBinGrid::SetBinGridMode(TGridMode Value)
{
    if (Value == m_mode)
        return;
    m_mode = Value;
    Relayout();
}

void TQvBinGrid::SetValue(const QByteArray &Value)
{
    const QByteArray digits = BitGridValue(Value);
    if (digits == m_value)
        return;
    m_value = digits;
    m_bytes = HexDigitsToBytes(m_value);
    Relayout();
}

void TQvBinGrid::SetBinGridSelPos(std::int64_t Value)
{
    Value = std::max<std::int64_t>(0, Value);
    if (Value == m_selPos)
        return;
    m_selPos = Value;
    viewport()->update();
}

void TQvBinGrid::SetBinGridSelStart(std::int64_t Value)
{
    Value = std::clamp<std::int64_t>(Value, 0, 8 * m_bytesPerRow - 1);
    if (Value == m_selStart)
        return;
    m_selStart = Value;
    viewport()->update();
}

void TQvBinGrid::SetBinGridSelCount(std::int64_t Value)
{
    Value = std::max<std::int64_t>(0, Value);
    if (Value == m_selCount)
        return;
    m_selCount = Value;
    viewport()->update();
}

void TQvBinGrid::SetBinGridSelColor(platform::ColorRef Value)
{
    if (Value == m_selColor)
        return;
    m_selColor = Value;
    viewport()->update();
}

void TQvBinGrid::SetBinGridSelFontColor(platform::ColorRef Value)
{
    if (Value == m_selFontColor)
        return;
    m_selFontColor = Value;
    viewport()->update();
}

QByteArray TQvBinGrid::SelectionBits() const
{
    if (m_selCount > 4 * std::int64_t(m_value.size()))
        return {};
    return FieldBits(m_bytes, Field(), m_kind);
}

std::uint8_t TQvBinGrid::ByteAt(std::int64_t Offset) const
{
    return Offset >= 0 && Offset < m_bytes.size() ? std::uint8_t(m_bytes[qsizetype(Offset)]) : 0;
}

bool TQvBinGrid::IsCellHighlighted(int Col, std::int64_t Row) const
{
    if (m_selCount == 0 || Row < 1)
        return false;
    const BitGridLayout layout = Layout();
    const BitField field = Field();
    if (layout.IsBitColumn(Col))
        return field.MaskOfByte(layout.ByteOfBitCell(Col, Row)) >> layout.MaskBitOfColumn(Col) & 1;
    if (layout.IsHexColumn(Col))
        return HexDigitSelected(field.MaskOfByte(layout.ByteOfHexCell(Col, Row)), layout.IsHighDigitColumn(Col));
    return false;
}

void TQvBinGrid::DrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State)
{
    const BitGridLayout layout = Layout();
    const QColor gray(0x80, 0x80, 0x80);
    const bool firstHex = Col == layout.BitColumns() + 1 && layout.HexColumns() > 0;
    const bool byteStart = layout.IsBitColumn(Col) && Col > 1 && (Col - 1) % 8 == 0;
    if (Row == 0 || Col == 0) {
        Painter.fillRect(Rect, colour(kHeaderBack));
        Painter.setPen(colour(kHeaderText));
        if (Row == 0 && layout.IsBitColumn(Col)) {
            Painter.setFont(smallFont(8));
            hexgridpaint::TextOut(Painter, Rect.left() + 1, Rect.top() + 1, BitHeaderText(m_mode, Col));
        } else if (Col == 0 && Row > 0) {
            Painter.setFont(smallFont(9));
            hexgridpaint::TextOut(Painter, Rect.left() + 2, Rect.top() + 3,
                                  BitRowOffsetText(layout.RowOffset(Row), layout.OffsetDigits(m_options & boDecimal),
                                                   m_options & boDecimal));
        }
        if (firstHex)
            leftLine(Painter, Rect, 1, Qt::black);
        else if (byteStart)
            leftLine(Painter, Rect, 2, gray);
        return;
    }
    const bool highlighted = IsCellHighlighted(Col, Row);
    QChar text;
    if (layout.IsBitColumn(Col)) {
        const bool oddGroup = ((Col - 1) / 4) % 2 == 1;
        Painter.fillRect(Rect, colour(highlighted ? m_selColor : oddGroup ? kOddGroupBack : kCream));
        text = BitDigit(ByteAt(layout.ByteOfBitCell(Col, Row)), layout.MaskBitOfColumn(Col));
    } else {
        Painter.fillRect(Rect, colour(highlighted ? m_selColor : Col % 2 == 0 ? kOddGroupBack : kCream));
        text = HexDigitOf(ByteAt(layout.ByteOfHexCell(Col, Row)), layout.IsHighDigitColumn(Col));
    }
    Painter.setFont(hexgridpaint::CellFont());
    Painter.setPen(highlighted ? colour(m_selFontColor) : QColor(Qt::black));
    hexgridpaint::TextOut(Painter, Rect.left() + 3, Rect.top() + 1, QString(text));
    if (firstHex)
        leftLine(Painter, Rect, 1, Qt::black);
    else if (byteStart || (layout.IsHexColumn(Col) && layout.IsHighDigitColumn(Col)))
        leftLine(Painter, Rect, 2, gray);
    if (State.focused) {
        Painter.setPen(Qt::blue);
        Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
    }
}

bool TQvBinGrid::SelectCell(int Col, std::int64_t Row)
{
    // The cursor stays on the bit columns.
    return Layout().IsBitColumn(Col) && CellGrid::SelectCell(Col, Row);
}

void TQvBinGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_selCount > 0) {
        SetBinGridSelCount(0);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Right && Col() >= Layout().BitColumns()) {
        event->accept();
        return;
    }
    CellGrid::keyPressEvent(event);
}

void TQvBinGrid::mousePressEvent(QMouseEvent *event)
{
    CellGrid::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const auto cell = CellAt(event->position().toPoint());
    if (cell && cell->row > 0 && Layout().IsHexColumn(cell->col))
        MoveCurrent(Layout().BitColumns(), cell->row);
}

} // namespace pagelyn
