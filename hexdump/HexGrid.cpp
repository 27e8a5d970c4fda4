#include "hexdump/HexGrid.h"

#include "components/OwnMsgDlg.h"
#include "hexdump/GenRout.h"
#include "platform/colorref.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace nibblet {

namespace {

constexpr QColor kNavy{0x00, 0x00, 0x80};
constexpr std::uint32_t kPanePlain = 0xDADADA;  // RGB(218,218,218)
constexpr std::uint32_t kPaneMarked = 0xB6B6FF; // RGB(255,182,182)
constexpr std::uint32_t kPaneBlock = 0xFFB6B6;  // RGB(182,182,255)

QFont courierNew()
{
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QColor fixedColour()
{
    return platform::toQColor(platform::systemColor(platform::SystemColor::BtnFace));
}

QStaticText preparedText(const QString &Text, const QFont &Font)
{
    QStaticText text(Text);
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), Font);
    return text;
}

} // namespace

THexGrid::THexGrid(QWidget *parent)
    : CellGrid(parent)
{
    setFont(courierNew());
    m_fixedFont = courierNew();
    SetGridLineWidth(0);
    SetColCount(18);
    SetRowCount(2);
    SetFixedCols(1);
    SetFixedRows(1);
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
    SizeColumns();
    viewport()->update();
}

void THexGrid::SetGridFont(const QFont &Value)
{
    setFont(Value);
    SizeColumns();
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

void THexGrid::SetSelColor(std::uint32_t Value)
{
    m_selColor = Value;
    viewport()->update();
}

void THexGrid::SetSelFontColor(std::uint32_t Value)
{
    m_selFontColor = Value;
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

void THexGrid::ApplyGridMode()
{
    std::int64_t cursorByte = 0;
    if (Row() >= 1 && Col() >= 1)
        cursorByte = (Row() - 1) * m_bytesPerRow + Col() - 1;
    m_bytesPerRow = BytesPerRowFor(m_gridMode);
    SetColCount(m_bytesPerRow + 1 + (m_ascii ? 1 : 0));
    m_placeholderCol = ColCount() - 1;
    UpdateRowCount();
    SizeColumns();
    if (cursorByte != 0 && cursorByte < DataSize())
        MoveCurrent(int(cursorByte % m_bytesPerRow) + 1, cursorByte / m_bytesPerRow + 1);
    else if (Col() > m_bytesPerRow)
        MoveCurrent(m_bytesPerRow, Row());
    viewport()->update();
}

void THexGrid::SizeColumns()
{
    const QFontMetrics grid(font());
    SetDefaultRowHeight(grid.boundingRect(QStringLiteral("WqZ1!")).height() + 4);
    for (int c = 1; c <= m_bytesPerRow; ++c)
        SetColWidth(c, grid.horizontalAdvance(QStringLiteral("AA")) + 8);
    const QFontMetrics fixed(m_fixedFont);
    m_fixedAscent = fixed.ascent();
    m_fixedGroupGap = fixed.horizontalAdvance(QStringLiteral("0000")) + 3;
    m_offsetDigits = OffsetDigitsFor(DataSize(), m_gridMode);
    // One digit of slack, as "012345678" is for eight digits; beyond eight hex digits each
    // further group of four adds its 3 px gap.
    int offsetWidth = fixed.horizontalAdvance(QString(m_offsetDigits + 1, QLatin1Char('0'))) + 6;
    if (m_gridMode == gmHex && m_offsetDigits > 8)
        offsetWidth += 3 * (m_offsetDigits / 4 - 2);
    SetColWidth(0, offsetWidth);
    m_asciiCellWidth = fixed.horizontalAdvance(QLatin1Char('W')) + 4;
    if (m_ascii)
        SetColWidth(m_placeholderCol, m_asciiCellWidth * m_bytesPerRow + 10);
    PrepareTexts();
}

void THexGrid::PrepareTexts()
{
    // Laid out again only when a font changed: opening a file keeps them.
    if (m_textsPrepared && m_preparedGridFont == font() && m_preparedFixedFont == m_fixedFont)
        return;
    m_textsPrepared = true;
    m_preparedGridFont = font();
    m_preparedFixedFont = m_fixedFont;
    for (int b = 0; b < 256; ++b) {
        m_hexTexts[size_t(b)] = preparedText(FormatGrouped(HexOf(std::uint64_t(b)), 2, 0, {}), font());
        m_paneTexts[size_t(b)] = preparedText(AsciiCharText(std::uint8_t(b)), m_fixedFont);
    }
}

void THexGrid::UpdateRowCount()
{
    if (!HasData())
        return;
    const std::int64_t size = DataSize();
    SetRowCount((size + m_bytesPerRow - 1) / m_bytesPerRow + 1);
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

void THexGrid::GoToOffset(std::int64_t Offset)
{
    if (!HasData() || Offset < 0 || Offset >= DataSize())
        return;
    SetCell(int(Offset % m_bytesPerRow) + 1, Offset / m_bytesPerRow + 1);
}

std::int64_t THexGrid::GetCursorOffset() const
{
    if (!HasData() || DataSize() == 0)
        return -1;
    return std::max<std::int64_t>(0, std::min((Row() - 1) * m_bytesPerRow + Col() - 1, DataSize() - 1));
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
    if (!m_rangeSelect || !HasData())
        return;
    const std::int64_t p = (Row - 1) * m_bytesPerRow + Col - 1;
    // A blank cell after the last byte marks nothing.
    if (Col < 1 || Col > m_bytesPerRow || Row < 1 || p >= DataSize())
        return;
    m_range.MarkAt(p);
    MoveCurrent(Col, Row);
    viewport()->update();
    RangeChanged();
}

void THexGrid::RangeChanged()
{
    if (OnRangeSelect)
        OnRangeSelect(this);
}

bool THexGrid::SelectCell(int Col, std::int64_t Row)
{
    // The placeholder lies under the ASCII pane: never a cursor cell.
    if (m_ascii && Col == m_placeholderCol)
        return false;
    return CellGrid::SelectCell(Col, Row);
}

int THexGrid::AsciiPaneLeft() const
{
    return CellRect(m_placeholderCol, 0).left() + 5;
}

bool THexGrid::PaneClick(QPoint Pos)
{
    const auto cell = CellAt(Pos);
    if (!m_ascii || !cell || cell->col != m_placeholderCol)
        return false;
    const int column = (Pos.x() - AsciiPaneLeft()) / std::max(1, m_asciiCellWidth);
    if (Pos.x() >= AsciiPaneLeft() && column < m_bytesPerRow && cell->row >= 1)
        GoToOffset((cell->row - 1) * m_bytesPerRow + column);
    setFocus();
    viewport()->update();
    return true;
}

void THexGrid::MarkAtPosition(QPoint Pos)
{
    const auto cell = CellAt(Pos);
    if (cell && cell->col > 0 && cell->row > 0)
        SelectAtCell(cell->col, cell->row);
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
        if (m_ascii && cell && cell->col == m_placeholderCol)
            setFocus();
        else if (m_mouseSelect == msRClick)
            MarkAtPosition(pos);
    }
    viewport()->update();
}

void THexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    CellGrid::mouseReleaseEvent(event);
    viewport()->update();
}

void THexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (PaneClick(pos))
        return;
    if (m_mouseSelect == msLDblClick)
        MarkAtPosition(pos);
}

void THexGrid::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_A + (m_keySelect.unicode() - 'A')) {
        SelectAtCell(Col(), Row());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        m_range.length = 0;
        viewport()->update();
        RangeChanged();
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
    case Qt::Key_End:
        // The last byte column, not the placeholder under the pane.
        if (!ctrl) {
            MoveCurrent(m_bytesPerRow, Row());
            return;
        }
        break;
    default:
        break;
    }
    CellGrid::keyPressEvent(event);
    viewport()->update();
}

void THexGrid::PaintStarted(QPainter &)
{
    m_painterFontKnown = false;
}

// Changing the painter's font costs more than a prepared text: it changes only between kinds.
void THexGrid::UsePainterFont(QPainter &Painter, bool Fixed)
{
    if (m_painterFontKnown && m_painterFixed == Fixed)
        return;
    Painter.setFont(Fixed ? m_fixedFont : font());
    m_painterFixed = Fixed;
    m_painterFontKnown = true;
}

void THexGrid::DrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State)
{
    if (Row == 0) {
        Painter.fillRect(Rect, fixedColour());
        if (Col >= 1 && Col <= m_bytesPerRow) {
            UsePainterFont(Painter, true);
            Painter.setPen(m_fixedFontColor);
            Painter.drawText(QPoint(Rect.left() + 4, Rect.top() + 3 + m_fixedAscent),
                             FormatGrouped(HexOf(std::uint64_t(Col - 1)), 2, 0, {}));
        }
        return;
    }
    if (Col == 0) {
        DrawOffsetCell(Painter, Row, Rect);
        return;
    }
    if (m_ascii && Col == m_placeholderCol) {
        Painter.fillRect(Rect, fixedColour());
        DrawAsciiPane(Painter, Row, Rect);
        return;
    }
    DrawByteCell(Painter, (Row - 1) * m_bytesPerRow + Col - 1, Rect, State.focused);
}

void THexGrid::DrawOffsetCell(QPainter &Painter, std::int64_t Row, const QRect &Rect)
{
    Painter.fillRect(Rect, fixedColour());
    if (!HasData())
        return;
    UsePainterFont(Painter, true);
    Painter.setPen(m_fixedFontColor);
    const QString text = OffsetText((Row - 1) * m_bytesPerRow, m_gridMode, m_offsetDigits);
    const int y = Rect.top() + 2 + m_fixedAscent;
    if (m_gridMode == gmDec) {
        Painter.drawText(QPoint(Rect.left() + 4, y), text);
        return;
    }
    int x = Rect.left() + 4;
    for (qsizetype i = 0; i < text.size(); i += 4, x += m_fixedGroupGap)
        Painter.drawText(QPoint(x, y), text.mid(i, 4));
}

void THexGrid::DrawByteCell(QPainter &Painter, std::int64_t Offset, const QRect &Rect, bool Focused)
{
    const CellLook look = CellLookFor(Offset, m_range, m_blocks, Focused);
    QColor background = Qt::white;
    QColor text = Qt::black;
    switch (look) {
    case CellLook::Marked:
        background = platform::toQColor(m_selColor);
        text = platform::toQColor(m_selFontColor);
        break;
    case CellLook::BlockOn:
        background = platform::toQColor(m_blockColor);
        break;
    case CellLook::Cursor:
        background = kNavy;
        text = Qt::white;
        break;
    case CellLook::BlockOff:
    case CellLook::Plain:
        break;
    }
    Painter.fillRect(Rect, background);
    if (Focused && look != CellLook::Cursor) {
        Painter.setPen(kNavy);
        Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
    }
    if (!HasData())
        return;
    const TBuffer::Located at = m_buffer->LocateInWindow(Offset, 1);
    if (at.available <= 0)
        return;
    UsePainterFont(Painter, false);
    Painter.setPen(text);
    Painter.drawStaticText(Rect.left() + 4, Rect.top() + 2, m_hexTexts[m_buffer->Window()[at.index]]);
}

void THexGrid::DrawAsciiPane(QPainter &Painter, std::int64_t Row, const QRect &Rect)
{
    if (!HasData())
        return;
    const std::int64_t rowStart = (Row - 1) * m_bytesPerRow;
    const TBuffer::Located at = m_buffer->LocateInWindow(rowStart, m_bytesPerRow);
    const std::int64_t cursor = GetCursorOffset();
    UsePainterFont(Painter, true);
    for (int c = 0; c < m_bytesPerRow; ++c) {
        const QRect cell(Rect.left() + 5 + c * m_asciiCellWidth, Rect.top(), m_asciiCellWidth, Rect.height());
        const std::int64_t offset = rowStart + c;
        std::uint32_t background = kPanePlain;
        if (m_range.Contains(offset))
            background = kPaneMarked;
        else if (m_blocks.Applies(offset) && m_blocks.InColouredBlock(offset))
            background = kPaneBlock;
        Painter.fillRect(cell, platform::toQColor(background));
        if (offset == cursor) {
            Painter.setPen(kNavy);
            Painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        if (c < at.available) {
            Painter.setPen(Qt::black);
            Painter.drawStaticText(cell.left() + 2, cell.top() + 2, m_paneTexts[m_buffer->Window()[at.index + c]]);
        }
    }
}

} // namespace nibblet
