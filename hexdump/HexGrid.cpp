#include "hexdump/HexGrid.h"

#include "hexdump/GenRout.h"
#include "platform/colorref.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace nibblet {

THexGrid::THexGrid(QWidget *parent)
    : THexGridBase(parent, 5)
{
    ApplyGridMode();
}

THexGrid::~THexGrid() = default;

void THexGrid::SetGridFont(const QFont &Value)
{
    setFont(Value);
    SizeColumns();
    viewport()->update();
}

void THexGrid::SetSelStart(std::int64_t Value)
{
    m_range.start = Value;
    if (HasData() && (Value < 0 || Value > DataSize() - 1))
        m_range.start = 0;
    viewport()->update();
}

void THexGrid::SetSelLength(std::int64_t Value)
{
    m_range.length = Value;
    if (HasData() && (Value < 0 || Value > DataSize() - m_range.start))
        m_range.length = 0;
    viewport()->update();
}

void THexGrid::CursorByteLost()
{
    if (Col() > BytesPerRow())
        MoveCurrent(BytesPerRow(), Row());
}

int THexGrid::RowHeightFor(const QFontMetrics &Grid) const
{
    return Grid.boundingRect(QStringLiteral("WqZ1!")).height() + 4;
}

int THexGrid::LayOutOffsetColumn(const QFontMetrics &Fixed)
{
    m_fixedGroupGap = Fixed.horizontalAdvance(QStringLiteral("0000")) + 3;
    m_offsetDigits = OffsetDigitsFor(DataSize(), GridMode());
    // One digit of slack, as "012345678" is for eight digits; beyond eight hex digits each
    // further group of four adds its 3 px gap.
    int offsetWidth = Fixed.horizontalAdvance(QString(m_offsetDigits + 1, QLatin1Char('0'))) + 6;
    if (GridMode() == gmHex && m_offsetDigits > 8)
        offsetWidth += 3 * (m_offsetDigits / 4 - 2);
    return offsetWidth;
}

QString THexGrid::PaneCharText(unsigned char Byte) const
{
    return AsciiCharText(Byte);
}

void THexGrid::SetStream(std::shared_ptr<ByteSource> Stream)
{
    m_buffer = Stream ? std::make_unique<TBuffer>(std::move(Stream)) : nullptr;
    if (HasData())
        UpdateRowCount();
    else
        SetRowCount(1);
    SizeColumns();
    m_range = {};
    m_fromFile = true;
    SetTopRow(1);
    if (RowCount() > 1)
        MoveCurrent(1, 1);
    viewport()->update();
}

std::int64_t THexGrid::GetCursorOffset() const
{
    if (!HasData() || DataSize() == 0)
        return -1;
    return std::max<std::int64_t>(0, std::min((Row() - 1) * BytesPerRow() + Col() - 1, DataSize() - 1));
}

int THexGrid::ReadByteAt(std::int64_t Offset) const
{
    if (!HasData() || Offset < 0 || Offset >= DataSize())
        return -1;
    unsigned char byte = 0;
    return m_buffer->Stream()->ReadAt(Offset, &byte, 1) == 1 ? byte : -1;
}

QString THexGrid::CursorByteAsBin() const
{
    const int b = ReadCursorByte();
    return b < 0 ? QString() : IntToBinText(std::uint64_t(b), 8);
}

QString THexGrid::CursorByteAsHex() const
{
    const int b = ReadCursorByte();
    return b < 0 ? QString() : FormatGrouped(HexOf(std::uint64_t(b)), 2, 0, {});
}

QString THexGrid::CursorByteAsDec() const
{
    const int b = ReadCursorByte();
    return b < 0 ? QString() : QString::number(b);
}

QString THexGrid::CursorByteAsChar() const
{
    const int b = ReadCursorByte();
    return b < 0 ? QString() : AsciiCharText(std::uint8_t(b));
}

bool THexGrid::CopySelectionAsHex()
{
    if (!HasData() || m_range.length <= 0)
        return false;
    if (m_range.length > MaxCopyBytes) {
        if (OnError)
            OnError(QStringLiteral("Error"),
                    QStringLiteral("The range is too large for the clipboard (at most %1 bytes)").arg(MaxCopyBytes));
        return false;
    }
    QByteArray bytes(qsizetype(m_range.length), Qt::Uninitialized);
    const std::int64_t n = m_buffer->Stream()->ReadAt(m_range.start, bytes.data(), m_range.length);
    if (n <= 0)
        return false;
    const QString text = BytesToHexText(reinterpret_cast<const unsigned char *>(bytes.constData()), n);
    QGuiApplication::clipboard()->setText(text);
    return !text.isEmpty();
}

bool THexGrid::ImportFromClipboard()
{
    return ImportHexText(QGuiApplication::clipboard()->text());
}

bool THexGrid::ImportHexText(const QString &Text)
{
    QByteArray bytes = BytesFromPastedText(Text, m_pasteMode);
    if (bytes.isEmpty())
        return false;
    SetStream(std::make_shared<MemoryByteSource>(std::move(bytes)));
    m_fromFile = false;
    return true;
}

void THexGrid::SelectAtCell(int Col, std::int64_t Row)
{
    if (!RangeSelect() || !HasData())
        return;
    const std::int64_t p = (Row - 1) * BytesPerRow() + Col - 1;
    // A blank cell after the last byte marks nothing.
    if (Col < 1 || Col > BytesPerRow() || Row < 1 || p >= DataSize())
        return;
    m_range.MarkAt(p);
    MoveCurrent(Col, Row);
    viewport()->update();
    RangeSelected();
}

void THexGrid::RangeSelected()
{
    if (OnRangeSelect)
        OnRangeSelect(this);
}

void THexGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && PaneClick(pos)) {
        emit mouseDown(event->button(), event->modifiers(), pos);
        return;
    }
    CellGrid::mousePressEvent(event);
    if (event->button() == Qt::RightButton) {
        const auto cell = CellAt(pos);
        if (Ascii() && cell && cell->col == PlaceholderCol())
            setFocus();
        else if (MouseSelect() == msRClick)
            MarkAtPosition(pos);
    }
    viewport()->update();
}

void THexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    CellGrid::mouseReleaseEvent(event);
    viewport()->update();
}

void THexGrid::keyPressEvent(QKeyEvent *event)
{
    // End goes to the last byte column, not to the placeholder under the pane.
    if (event->key() == Qt::Key_End && !(event->modifiers() & Qt::ControlModifier)) {
        MoveCurrent(BytesPerRow(), Row());
        return;
    }
    THexGridBase::keyPressEvent(event);
}

void THexGrid::DrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State)
{
    if (Row == 0) {
        DrawHeaderCell(Painter, Col, Rect);
        return;
    }
    if (Col == 0) {
        DrawOffsetCell(Painter, Row, Rect);
        return;
    }
    if (Ascii() && Col == PlaceholderCol()) {
        Painter.fillRect(Rect, FixedColour());
        DrawAsciiPane(Painter, Row, Rect);
        return;
    }
    const std::int64_t offset = (Row - 1) * BytesPerRow() + Col - 1;
    int byte = -1;
    if (HasData()) {
        const TBuffer::Located at = m_buffer->LocateInWindow(offset, 1);
        if (at.available > 0)
            byte = m_buffer->Window()[at.index];
    }
    DrawByteCell(Painter, Rect, offset, State.focused, byte);
}

HexCellLook THexGrid::LookAt(std::int64_t Offset, bool FocusedCursor) const
{
    switch (CellLookFor(Offset, m_range, m_blocks, FocusedCursor)) {
    case CellLook::Marked:
        return HexCellLook::Marked;
    case CellLook::BlockOn:
        return HexCellLook::BlockOn;
    case CellLook::BlockOff:
        return HexCellLook::BlockOff;
    case CellLook::Cursor:
        return HexCellLook::Cursor;
    case CellLook::Plain:
        break;
    }
    return HexCellLook::Plain;
}

void THexGrid::DrawOffsetCell(QPainter &Painter, std::int64_t Row, const QRect &Rect)
{
    Painter.fillRect(Rect, FixedColour());
    if (!HasData())
        return;
    UseFont(Painter, true);
    Painter.setPen(FixedFontColor());
    const QString text = OffsetText((Row - 1) * BytesPerRow(), GridMode(), m_offsetDigits);
    // The ascent of the font as this painter draws it, so the digits stand on their row's line.
    const int y = Rect.top() + 2 + Painter.fontMetrics().ascent();
    if (GridMode() == gmDec) {
        Painter.drawText(QPoint(Rect.left() + 4, y), text);
        return;
    }
    int x = Rect.left() + 4;
    for (qsizetype i = 0; i < text.size(); i += 4, x += m_fixedGroupGap)
        Painter.drawText(QPoint(x, y), text.mid(i, 4));
}

void THexGrid::DrawAsciiPane(QPainter &Painter, std::int64_t Row, const QRect &Rect)
{
    if (!HasData())
        return;
    const std::int64_t rowStart = (Row - 1) * BytesPerRow();
    const TBuffer::Located at = m_buffer->LocateInWindow(rowStart, BytesPerRow());
    DrawPaneRow(Painter, Rect, rowStart, m_buffer->Window() + at.index, at.available, GetCursorOffset());
}

} // namespace nibblet
