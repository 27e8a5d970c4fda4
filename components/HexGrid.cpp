#include "HexGrid.h"

#include "routines/textroutines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Text placed by its top-left corner, as a device context writes it; Ascent is the font's.
void textOut(QPainter &painter, int x, int y, int ascent, const QString &text)
{
    painter.drawText(QPoint(x, y + ascent), text);
}

int hexDigitsFor(std::int64_t value)
{
    int digits = 1;
    for (auto v = std::uint64_t(value); v >= 16; v >>= 4)
        ++digits;
    return digits;
}

int decimalDigitsFor(std::int64_t value)
{
    int digits = 1;
    for (auto v = std::uint64_t(value); v >= 10; v /= 10)
        ++digits;
    return digits;
}

} // namespace

HexCellLook HexCellLookFor(std::int64_t Offset, std::int64_t SelStart, std::int64_t SelLength, bool BlockMarker,
                           std::uint32_t BlockOffset, std::uint32_t BlockSize, bool FocusedCursor)
{
    if (SelLength > 0 && Offset >= SelStart && Offset < SelStart + SelLength)
        return HexCellLook::Marked;
    if (BlockMarker && BlockSize > 0 && Offset >= std::int64_t(BlockOffset)) {
        // In 64 bits: a block size of 2^31 or more must not wrap the period to 0.
        const std::int64_t period = 2 * std::int64_t(BlockSize);
        return (Offset - BlockOffset) % period < std::int64_t(BlockSize) ? HexCellLook::BlockOn
                                                                           : HexCellLook::BlockOff;
    }
    return FocusedCursor ? HexCellLook::Cursor : HexCellLook::Plain;
}

QString HexOffsetText(std::int64_t Offset, THexGridMode Mode, int Digits)
{
    if (Mode == gmHex)
        return QStringLiteral("%1").arg(quint64(Offset), Digits, 16, QLatin1Char('0')).toUpper();
    return QString::fromLatin1(ZeroPad(QByteArray::number(qint64(Offset)), Digits));
}

QChar HexAsciiChar(unsigned char Byte)
{
    return Byte < 32 || Byte > 126 ? QLatin1Char('.') : QLatin1Char(char(Byte));
}

// ---------------------------------------------------------------------------------------------

TBuffer::TBuffer(std::shared_ptr<ByteSource> Stream)
    : m_window(WindowCapacity)
    , m_stream(std::move(Stream))
{
    m_size = m_stream ? m_stream->Size() : 0;
    ReadWindow(0);
}

void TBuffer::ReadWindow(std::int64_t Start)
{
    m_windowStart = Start;
    m_valid = 0;
    if (!m_stream)
        return;
    ++m_reads;
    const std::int64_t n = m_stream->ReadAt(Start, m_window.data(), m_capacity);
    m_valid = n > 0 ? std::uint16_t(n) : 0;
}

std::int64_t TBuffer::LocateInWindow(std::int64_t Offset, std::int64_t &Count)
{
    if (!m_stream || Count > m_capacity / 2 || Offset < 0 || Offset >= m_size) {
        Count = 0;
        return 0;
    }
    const std::int64_t wanted = std::min(Count, m_size - Offset);
    if (Offset < m_windowStart || Offset + wanted > m_windowStart + m_valid) {
        // Moving backwards, the window is laid around the offset, so that scrolling up reads
        // one window per half window rather than one per row.
        const bool backwards = Offset < m_windowStart;
        ReadWindow(backwards ? std::max<std::int64_t>(0, Offset - m_capacity / 2) : Offset);
        if (Offset + wanted > m_windowStart + m_valid) {
            Count = std::max<std::int64_t>(0, m_windowStart + m_valid - Offset);
            return Count > 0 ? Offset - m_windowStart : 0;
        }
    }
    Count = wanted;
    return Offset - m_windowStart;
}

// ---------------------------------------------------------------------------------------------

THexGrid::THexGrid(QWidget *parent)
    : THexGridBase(parent, 0)
{
    SetDefaultColWidth(20);
    SetDefaultRowHeight(20);
    ApplyGridMode();
}

THexGrid::~THexGrid() = default;

void THexGrid::SetSelStart(std::int64_t Value)
{
    m_selStart = Value;
    if (HasData() && (Value > DataSize() - 1 || Value < 0))
        m_selStart = 0;
    viewport()->update();
}

void THexGrid::SetSelLength(std::int64_t Value)
{
    m_selLength = Value;
    if (HasData() && (Value < 0 || m_selStart + Value > DataSize()))
        m_selLength = 0;
    viewport()->update();
}

int THexGrid::OffsetDigits() const
{
    const std::int64_t last = std::max<std::int64_t>(0, DataSize() - 1);
    if (GridMode() == gmHex)
        return std::max(8, (hexDigitsFor(last) + 3) / 4 * 4);
    return std::max(10, decimalDigitsFor(last));
}

int THexGrid::RowHeightFor(const QFontMetrics &Grid) const
{
    return Grid.height() + 4;
}

int THexGrid::LayOutOffsetColumn(const QFontMetrics &Fixed)
{
    for (int d = 0; d < 16; ++d)
        m_digitAdvance[size_t(d)] = Fixed.horizontalAdvance(QLatin1Char("0123456789ABCDEF"[d]));
    const int digits = OffsetDigits();
    // One digit of slack, and the gaps between the groups of four in hex mode.
    int offsetWidth = Fixed.horizontalAdvance(QString(digits + 1, QLatin1Char('0'))) + 6;
    if (GridMode() == gmHex)
        offsetWidth += 3 * (digits / 4 - 1);
    return offsetWidth;
}

QString THexGrid::PaneCharText(unsigned char Byte) const
{
    return QString(HexAsciiChar(Byte));
}

int THexGrid::AsciiPaneWidth() const
{
    return Ascii() ? ColWidth(SpacerCol()) - 5 : 0;
}

bool THexGrid::LoadHexText(const QByteArray &Text)
{
    const QByteArray digits = CleanHexText(Text, true);
    if (digits.isEmpty()) {
        SetStream(std::make_shared<MemoryByteSource>(QByteArray()));
        return false;
    }
    QByteArray bytes = QByteArray::fromHex(digits);
    SetStream(std::make_shared<MemoryByteSource>(std::move(bytes)));
    return true;
}

void THexGrid::SetStream(std::shared_ptr<ByteSource> Stream)
{
    // The new window replaces the old one before the old source can go.
    m_buffer = Stream ? std::make_unique<TBuffer>(std::move(Stream)) : nullptr;
    if (HasData()) {
        UpdateRowCount();
        SizeColumns();
    } else {
        SetRowCount(2);
    }
    m_selStart = 0;
    m_selLength = 0;
    m_anchor = false;
    if (RowCount() > 1)
        MoveCurrent(1, 1);
    SetTopRow(1);
    viewport()->update();
}

bool THexGrid::CopyToClipboard()
{
    if (!HasData() || m_selLength <= 0)
        return false;
    QByteArray bytes(qsizetype(m_selLength), Qt::Uninitialized);
    const std::int64_t n = m_buffer->Stream()->ReadAt(m_selStart, bytes.data(), m_selLength);
    if (n <= 0)
        return false;
    const QByteArray text = BytesToHex(bytes.constData(), qsizetype(n));
    if (text.isEmpty())
        return false;
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
    return true;
}

std::int64_t THexGrid::GetCursorOffset() const
{
    if (!HasData())
        return -1;
    const std::int64_t offset = std::min((Row() - 1) * BytesPerRow() + Col() - 1, DataSize() - 1);
    return offset < 0 ? -1 : offset;
}

void THexGrid::RangeSelected()
{
    if (OnRangeSelect)
        OnRangeSelect(this);
}

void THexGrid::MarkAtCell(int Col, std::int64_t Row)
{
    if (!RangeSelect() || !HasData())
        return;
    const std::int64_t offset = (Row - 1) * BytesPerRow() + Col - 1;
    // A blank cell after the last byte marks nothing (it would reset the range to byte 0).
    if (offset < 0 || offset >= DataSize())
        return;
    if (m_selLength == 0)
        m_anchor = false;
    const std::int64_t end = m_selStart + m_selLength;
    if (!m_anchor) {
        m_anchor = true;
        m_selStart = offset;
        m_selLength = 1;
    } else if (offset > m_selStart) {
        m_selLength = offset - m_selStart + 1;
    } else {
        m_selStart = offset;
        m_selLength = end - offset;
    }
    MoveCurrent(Col, Row);
    viewport()->update();
    RangeSelected();
}

void THexGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        const auto cell = CellAt(pos);
        if (Ascii() && cell && cell->col == SpacerCol()) {
            setFocus();
            return;
        }
        CellGrid::mousePressEvent(event);
        if (MouseSelect() == msRClick)
            MarkAtPosition(pos);
        return;
    }
    if (event->button() == Qt::LeftButton && PaneClick(pos))
        return;
    CellGrid::mousePressEvent(event);
}

void THexGrid::changeEvent(QEvent *event)
{
    THexGridBase::changeEvent(event);
    // Column widths, row height and the prepared texts follow the grid font.
    if (event->type() == QEvent::FontChange) {
        SizeColumns();
        viewport()->update();
    }
}

void THexGrid::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        m_selLength = 0;
        viewport()->update();
        RangeSelected();
        return;
    }
    THexGridBase::keyReleaseEvent(event);
}

void THexGrid::DrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State)
{
    if (Row == 0) {
        DrawHeaderCell(Painter, Col, Rect);
        return;
    }
    if (!HasData()) {
        Painter.fillRect(Rect, Col == 0 ? FixedColour() : Qt::white);
        return;
    }
    if (Col == 0) {
        DrawOffsetCell(Painter, Row, Rect);
        return;
    }
    if (Ascii() && Col == SpacerCol()) {
        Painter.fillRect(Rect, FixedColour());
        DrawAsciiPane(Painter, Row, Rect);
        return;
    }
    const std::int64_t offset = (Row - 1) * BytesPerRow() + Col - 1;
    std::int64_t count = 1;
    const std::int64_t index = m_buffer->LocateInWindow(offset, count);
    DrawByteCell(Painter, Rect, offset, State.focused, count < 1 ? -1 : m_buffer->Window()[index]);
}

HexCellLook THexGrid::LookAt(std::int64_t Offset, bool FocusedCursor) const
{
    return HexCellLookFor(Offset, m_selStart, m_selLength, m_blockMarker, m_blockOffset, m_blockSize,
                          FocusedCursor);
}

void THexGrid::DrawOffsetCell(QPainter &Painter, std::int64_t Row, const QRect &Rect)
{
    Painter.fillRect(Rect, FixedColour());
    UseFont(Painter, true);
    Painter.setPen(FixedFontColor());
    // The ascent of the font as this painter draws it, so the digits stand on their row's line.
    const int ascent = Painter.fontMetrics().ascent();
    const std::int64_t offset = (Row - 1) * BytesPerRow();
    const QString text = HexOffsetText(offset, GridMode(), OffsetDigits());
    if (GridMode() == gmHex) {
        int x = Rect.left() + 4;
        for (int i = 0; i < text.size(); i += 4) {
            const QString group = text.mid(i, 4);
            textOut(Painter, x, Rect.top() + 2, ascent, group);
            for (const QChar digit : group)
                x += m_digitAdvance[size_t(digit.unicode() <= '9' ? digit.unicode() - '0' : digit.unicode() - 'A' + 10)];
            x += 3;
        }
    } else {
        textOut(Painter, Rect.left() + 4, Rect.top() + 2, ascent, text);
    }
}

void THexGrid::DrawAsciiPane(QPainter &Painter, std::int64_t Row, const QRect &Rect)
{
    const std::int64_t rowStart = (Row - 1) * BytesPerRow();
    std::int64_t count = BytesPerRow();
    const std::int64_t index = m_buffer->LocateInWindow(rowStart, count);
    const std::int64_t cursor = (this->Row() - 1) * BytesPerRow() + Col() - 1;
    DrawPaneRow(Painter, Rect, rowStart, m_buffer->Window() + index, count, cursor);
}
