#include "HexGrid.h"

#include "components/OwnMsgDlg.h"
#include "core/routines/textroutines.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr QColor kNavy{0x00, 0x00, 0x80};
constexpr TColor kPaneColour = 0xDADADA;
constexpr TColor kPaneMarked = 0xB6B6FF;
constexpr TColor kPaneBlock = 0xFFB6B6;

QFont gridFont()
{
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// Text placed by its top-left corner, as a device context writes it; Ascent is the font's.
void textOut(QPainter &painter, int x, int y, int ascent, const QString &text)
{
    painter.drawText(QPoint(x, y + ascent), text);
}

// The 256 two-digit texts, made once: a paint writes a thousand of them.
const QString &byteText(unsigned char byte)
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> all;
        for (int b = 0; b < 256; ++b)
            all.push_back(QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper());
        return all;
    }();
    return texts[byte];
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
    : CellGrid(parent)
{
    setFont(gridFont());
    m_fixedFont = gridFont();
    SetColCount(18);
    SetDefaultColWidth(20);
    SetDefaultRowHeight(20);
    SetRowCount(2);
    SetFixedCols(1);
    SetFixedRows(1);
    SetGridLineWidth(0);
    OnError = [](const QString &caption, const QString &text) {
        TMsgDlg dialog(1, caption, text, QStringLiteral("OK"), {}, {}, 1, 0, 0, 0);
        dialog.form()->exec();
    };
    ApplyGridMode();
}

THexGrid::~THexGrid() = default;

void THexGrid::SetAscii(bool Value)
{
    m_ascii = Value;
    ApplyGridMode();
}

void THexGrid::SetGridMode(THexGridMode Value)
{
    m_gridMode = Value;
    ApplyGridMode();
}

void THexGrid::SetFixedFont(const QFont &Value)
{
    m_fixedFont = Value;
    AdjustColumns();
    viewport()->update();
}

void THexGrid::SetKeySelect(QChar Value)
{
    const QChar upper = Value.toUpper();
    if (upper < QLatin1Char('A') || upper > QLatin1Char('Z')) {
        if (OnError)
            OnError(QStringLiteral("Error"), QStringLiteral("values A..Z allowed"));
        return;
    }
    m_keySelect = upper;
}

void THexGrid::SetSelColor(TColor Value)
{
    if (Value == m_selColor)
        return;
    m_selColor = Value;
    viewport()->update();
}

void THexGrid::SetSelFontColor(TColor Value)
{
    if (Value == m_selFontColor)
        return;
    m_selFontColor = Value;
    viewport()->update();
}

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
    if (m_gridMode == gmHex)
        return std::max(8, (hexDigitsFor(last) + 3) / 4 * 4);
    return std::max(10, decimalDigitsFor(last));
}

void THexGrid::ApplyGridMode()
{
    std::int64_t remembered = 0;
    if (Row() >= 1 && Col() >= 1)
        remembered = (Row() - 1) * m_bytesPerRow + Col() - 1;
    m_bytesPerRow = m_gridMode == gmHex ? 16 : 10;
    SetColCount(m_bytesPerRow + FixedCols() + (m_ascii ? 1 : 0));
    m_spacerCol = ColCount() - 1;
    UpdateRowCount();
    AdjustColumns();
    if (remembered != 0 && remembered < DataSize())
        MoveCurrent(int(remembered % m_bytesPerRow) + 1, remembered / m_bytesPerRow + 1);
    viewport()->update();
}

void THexGrid::UpdateRowCount()
{
    if (!HasData())
        return;
    const std::int64_t size = DataSize();
    SetRowCount(size / m_bytesPerRow + (size % m_bytesPerRow != 0 ? 1 : 0) + FixedRows());
}

void THexGrid::AdjustColumns()
{
    const QFontMetrics grid(font());
    PrepareTexts();
    SetDefaultRowHeight(grid.height() + 4);
    for (int c = 1; c <= m_bytesPerRow; ++c)
        SetColWidth(c, grid.horizontalAdvance(QStringLiteral("AA")) + 8);
    const QFontMetrics fixed(m_fixedFont);
    m_fixedAscent = fixed.ascent();
    for (int d = 0; d < 16; ++d)
        m_digitAdvance[size_t(d)] = fixed.horizontalAdvance(QLatin1Char("0123456789ABCDEF"[d]));
    const int digits = OffsetDigits();
    // One digit of slack, and the gaps between the groups of four in hex mode.
    int offsetWidth = fixed.horizontalAdvance(QString(digits + 1, QLatin1Char('0'))) + 6;
    if (m_gridMode == gmHex)
        offsetWidth += 3 * (digits / 4 - 1);
    SetColWidth(0, offsetWidth);
    m_asciiCellWidth = fixed.horizontalAdvance(QLatin1Char('W')) + 4;
    if (m_ascii)
        SetColWidth(m_spacerCol, m_asciiCellWidth * m_bytesPerRow + 5);
}

void THexGrid::PaintStarted(QPainter &)
{
    m_painterFont = PainterFont::Unknown;
}

// Setting a font costs more than drawing a prepared text: it is set only when it changes.
void THexGrid::UseFont(QPainter &Painter, bool Fixed)
{
    const PainterFont wanted = Fixed && !m_sameFonts ? PainterFont::Fixed : PainterFont::Grid;
    if (m_painterFont == wanted)
        return;
    Painter.setFont(Fixed ? m_fixedFont : font());
    m_painterFont = wanted;
}

void THexGrid::PrepareTexts()
{
    m_sameFonts = m_fixedFont == font();
    for (int b = 0; b < 256; ++b) {
        m_byteTexts[size_t(b)] = QStaticText(byteText(std::uint8_t(b)));
        m_byteTexts[size_t(b)].setTextFormat(Qt::PlainText);
        m_byteTexts[size_t(b)].prepare(QTransform(), font());
        m_asciiTexts[size_t(b)] = QStaticText(QString(HexAsciiChar(std::uint8_t(b))));
        m_asciiTexts[size_t(b)].setTextFormat(Qt::PlainText);
        m_asciiTexts[size_t(b)].prepare(QTransform(), m_fixedFont);
    }
}

int THexGrid::AsciiPaneWidth() const
{
    return m_ascii ? ColWidth(m_spacerCol) - 5 : 0;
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
        AdjustColumns();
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
    const std::int64_t offset = std::min((Row() - 1) * m_bytesPerRow + Col() - 1, DataSize() - 1);
    return offset < 0 ? -1 : offset;
}

void THexGrid::GoToOffset(std::int64_t Offset)
{
    if (!HasData() || Offset < 0 || Offset >= DataSize())
        return;
    SetCell(int(Offset % m_bytesPerRow) + 1, Offset / m_bytesPerRow + 1);
}

bool THexGrid::SelectCell(int Col, std::int64_t Row)
{
    // The spacer column lies under the ASCII pane: never a cursor cell.
    if (m_ascii && Col == m_spacerCol)
        return false;
    return CellGrid::SelectCell(Col, Row);
}

void THexGrid::RangeSelected()
{
    if (OnRangeSelect)
        OnRangeSelect(this);
}

void THexGrid::SelectCellRange(int Col, std::int64_t Row)
{
    if (!m_rangeSelect || !HasData())
        return;
    const std::int64_t offset = (Row - 1) * m_bytesPerRow + Col - 1;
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

int THexGrid::AsciiColumnAt(int X) const
{
    if (!m_ascii)
        return -1;
    const QRect spacer = CellRect(m_spacerCol, 0);
    const int left = spacer.left() + 5;
    if (X < left || X >= left + m_asciiCellWidth * m_bytesPerRow)
        return -1;
    return (X - left) / m_asciiCellWidth;
}

void THexGrid::MouseSelectAt(QPoint Pos)
{
    const auto cell = CellAt(Pos);
    if (!cell || cell->row < 1 || cell->col < 1 || (m_ascii && cell->col == m_spacerCol))
        return;
    SelectCellRange(cell->col, cell->row);
}

bool THexGrid::PaneClick(QPoint Pos)
{
    const auto cell = CellAt(Pos);
    if (!m_ascii || !cell || cell->col != m_spacerCol)
        return false;
    const int paneCol = AsciiColumnAt(Pos.x());
    if (paneCol >= 0 && cell->row >= 1)
        GoToOffset((cell->row - 1) * m_bytesPerRow + paneCol);
    setFocus();
    viewport()->update();
    return true;
}

void THexGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        const auto cell = CellAt(pos);
        if (m_ascii && cell && cell->col == m_spacerCol) {
            setFocus();
            return;
        }
        CellGrid::mousePressEvent(event);
        if (m_mouseSelect == msRClick)
            MouseSelectAt(pos);
        return;
    }
    if (event->button() == Qt::LeftButton && PaneClick(pos))
        return;
    CellGrid::mousePressEvent(event);
}

void THexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton)
        return;
    if (PaneClick(pos))
        return;
    if (m_mouseSelect == msLDblClick)
        MouseSelectAt(pos);
}

void THexGrid::changeEvent(QEvent *event)
{
    CellGrid::changeEvent(event);
    // Column widths, row height and the prepared texts follow the grid font.
    if (event->type() == QEvent::FontChange) {
        AdjustColumns();
        viewport()->update();
    }
}

void THexGrid::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_A + (m_keySelect.unicode() - 'A')) {
        SelectCellRange(Col(), Row());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        m_selLength = 0;
        viewport()->update();
        RangeSelected();
        return;
    case Qt::Key_Left:
        if (Col() == 1) {
            if (Row() > 1)
                MoveCurrent(m_bytesPerRow, Row() - 1);
            return;
        }
        break;
    case Qt::Key_Right:
        if (Col() == m_bytesPerRow) {
            if (Row() + 1 < RowCount())
                MoveCurrent(1, Row() + 1);
            return;
        }
        break;
    default:
        break;
    }
    CellGrid::keyPressEvent(event);
    viewport()->update();
}

void THexGrid::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        m_selLength = 0;
        viewport()->update();
        RangeSelected();
        return;
    }
    CellGrid::keyReleaseEvent(event);
}

void THexGrid::DrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State)
{
    const QColor fixedColour = platform::toQColor(platform::systemColor(platform::SystemColor::BtnFace));
    if (Row == 0) {
        Painter.fillRect(Rect, fixedColour);
        if (Col >= 1 && Col <= m_bytesPerRow) {
            UseFont(Painter, true);
            Painter.setPen(m_fixedFontColor);
            textOut(Painter, Rect.left() + 4, Rect.top() + 3, m_fixedAscent, byteText(std::uint8_t(Col - 1)));
        }
        return;
    }
    if (!HasData()) {
        Painter.fillRect(Rect, Col == 0 ? fixedColour : Qt::white);
        return;
    }
    if (Col == 0) {
        Painter.fillRect(Rect, fixedColour);
        UseFont(Painter, true);
        Painter.setPen(m_fixedFontColor);
        const std::int64_t offset = (Row - 1) * m_bytesPerRow;
        const QString text = HexOffsetText(offset, m_gridMode, OffsetDigits());
        if (m_gridMode == gmHex) {
            int x = Rect.left() + 4;
            for (int i = 0; i < text.size(); i += 4) {
                const QString group = text.mid(i, 4);
                textOut(Painter, x, Rect.top() + 2, m_fixedAscent, group);
                for (const QChar digit : group)
                    x += m_digitAdvance[size_t(digit.unicode() <= '9' ? digit.unicode() - '0' : digit.unicode() - 'A' + 10)];
                x += 3;
            }
        } else {
            textOut(Painter, Rect.left() + 4, Rect.top() + 2, m_fixedAscent, text);
        }
        return;
    }
    if (m_ascii && Col == m_spacerCol) {
        Painter.fillRect(Rect, fixedColour);
        DrawAsciiPane(Painter, Row, Rect);
        return;
    }
    const std::int64_t offset = (Row - 1) * m_bytesPerRow + Col - 1;
    const HexCellLook look = HexCellLookFor(offset, m_selStart, m_selLength, m_blockMarker, m_blockOffset,
                                            m_blockSize, State.focused);
    QColor background = Qt::white;
    QColor text = Qt::black;
    switch (look) {
    case HexCellLook::Marked:
        background = platform::toQColor(m_selColor);
        text = platform::toQColor(m_selFontColor);
        break;
    case HexCellLook::BlockOn:
        background = platform::toQColor(m_blockColor);
        break;
    case HexCellLook::BlockOff:
    case HexCellLook::Plain:
        break;
    case HexCellLook::Cursor:
        background = kNavy;
        text = Qt::white;
        break;
    }
    Painter.fillRect(Rect, background);
    if (State.focused && look != HexCellLook::Cursor && look != HexCellLook::Plain) {
        Painter.setPen(kNavy);
        Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
    }
    std::int64_t count = 1;
    const std::int64_t index = m_buffer->LocateInWindow(offset, count);
    if (count < 1)
        return; // beyond the data, or the source failed: a blank cell
    UseFont(Painter, false);
    Painter.setPen(text);
    Painter.drawStaticText(Rect.left() + 4, Rect.top() + 2, m_byteTexts[m_buffer->Window()[index]]);
}

void THexGrid::DrawAsciiPane(QPainter &Painter, std::int64_t Row, const QRect &Rect)
{
    const std::int64_t rowStart = (Row - 1) * m_bytesPerRow;
    std::int64_t count = m_bytesPerRow;
    const std::int64_t index = m_buffer->LocateInWindow(rowStart, count);
    const std::int64_t cursor = (this->Row() - 1) * m_bytesPerRow + Col() - 1;
    UseFont(Painter, true);
    for (int c = 0; c < m_bytesPerRow; ++c) {
        const QRect cell(Rect.left() + 5 + c * m_asciiCellWidth, Rect.top(), m_asciiCellWidth, Rect.height());
        const std::int64_t offset = rowStart + c;
        const HexCellLook look =
            HexCellLookFor(offset, m_selStart, m_selLength, m_blockMarker, m_blockOffset, m_blockSize, false);
        TColor background = kPaneColour;
        if (look == HexCellLook::Marked)
            background = kPaneMarked;
        else if (look == HexCellLook::BlockOn)
            background = kPaneBlock;
        Painter.fillRect(cell, platform::toQColor(background));
        if (offset == cursor) {
            Painter.setPen(kNavy);
            Painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        if (c < count) {
            Painter.setPen(Qt::black);
            Painter.drawStaticText(cell.left() + 2, cell.top() + 2, m_asciiTexts[m_buffer->Window()[index + c]]);
        }
    }
}
