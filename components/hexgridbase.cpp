#include "components/hexgridbase.h"

#include "components/OwnMsgDlg.h"
#include "platform/colorref.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

constexpr int kPaneLeftMargin = 5;
constexpr QColor kNavy{0x00, 0x00, 0x80};
constexpr TColor kPanePlain = 0xDADADA;
constexpr TColor kPaneMarked = 0xB6B6FF;
constexpr TColor kPaneBlock = 0xFFB6B6;

QFont gridFont()
{
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QStaticText preparedText(const QString &Text, const QFont &Font)
{
    QStaticText text(Text);
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), Font);
    return text;
}

} // namespace

// The 256 texts are made once: a paint writes a thousand of them.
const QString &HexByteText(unsigned char Byte)
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> all;
        for (int b = 0; b < 256; ++b)
            all.push_back(QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper());
        return all;
    }();
    return texts[Byte];
}

THexGridBase::THexGridBase(QWidget *parent, int PaneRightMargin)
    : CellGrid(parent)
    , m_paneRightMargin(PaneRightMargin)
{
    setFont(gridFont());
    m_fixedFont = gridFont();
    SetGridLineWidth(0);
    SetColCount(18);
    SetRowCount(2);
    SetFixedCols(1);
    SetFixedRows(1);
    OnError = [](const QString &caption, const QString &text) {
        TMsgDlg dialog(1, caption, text, QStringLiteral("OK"), {}, {}, 1, 0, 0, 0);
        dialog.form()->exec();
    };
}

THexGridBase::~THexGridBase() = default;

void THexGridBase::SetAscii(bool Value)
{
    m_ascii = Value;
    ApplyGridMode();
}

void THexGridBase::SetHexMode(bool Value)
{
    m_hexMode = Value;
    ApplyGridMode();
}

void THexGridBase::SetFixedFont(const QFont &Value)
{
    m_fixedFont = Value;
    SizeColumns();
    viewport()->update();
}

void THexGridBase::SetKeySelect(QChar Value)
{
    const QChar upper = Value.toUpper();
    if (upper < QLatin1Char('A') || upper > QLatin1Char('Z')) {
        if (OnError)
            OnError(QStringLiteral("Error"), QStringLiteral("values A..Z allowed"));
        return;
    }
    m_keySelect = upper;
}

void THexGridBase::SetSelColor(TColor Value)
{
    if (Value == m_selColor)
        return;
    m_selColor = Value;
    viewport()->update();
}

void THexGridBase::SetSelFontColor(TColor Value)
{
    if (Value == m_selFontColor)
        return;
    m_selFontColor = Value;
    viewport()->update();
}

void THexGridBase::ApplyGridMode()
{
    std::int64_t cursorByte = 0;
    if (Row() >= 1 && Col() >= 1)
        cursorByte = (Row() - 1) * m_bytesPerRow + Col() - 1;
    m_bytesPerRow = m_hexMode ? 16 : 10;
    SetColCount(m_bytesPerRow + FixedCols() + (m_ascii ? 1 : 0));
    m_paneCol = ColCount() - 1;
    UpdateRowCount();
    SizeColumns();
    if (cursorByte != 0 && cursorByte < DataSize())
        MoveCurrent(int(cursorByte % m_bytesPerRow) + 1, cursorByte / m_bytesPerRow + 1);
    else
        CursorByteLost();
    viewport()->update();
}

void THexGridBase::UpdateRowCount()
{
    if (!HasData())
        return;
    const std::int64_t size = DataSize();
    SetRowCount((size + m_bytesPerRow - 1) / m_bytesPerRow + FixedRows());
}

void THexGridBase::SizeColumns()
{
    const QFontMetrics grid(font());
    SetDefaultRowHeight(RowHeightFor(grid));
    for (int c = 1; c <= m_bytesPerRow; ++c)
        SetColWidth(c, grid.horizontalAdvance(QStringLiteral("AA")) + 8);
    const QFontMetrics fixed(m_fixedFont);
    SetColWidth(0, LayOutOffsetColumn(fixed));
    m_asciiCellWidth = fixed.horizontalAdvance(QLatin1Char('W')) + 4;
    if (m_ascii)
        SetColWidth(m_paneCol, kPaneLeftMargin + m_asciiCellWidth * m_bytesPerRow + m_paneRightMargin);
    PrepareTexts();
}

void THexGridBase::PrepareTexts()
{
    // Laid out again only when a font changed: opening a file keeps them.
    if (m_textsPrepared && m_preparedGridFont == font() && m_preparedFixedFont == m_fixedFont)
        return;
    m_textsPrepared = true;
    m_preparedGridFont = font();
    m_preparedFixedFont = m_fixedFont;
    m_sameFonts = m_fixedFont == font();
    for (int b = 0; b < 256; ++b) {
        m_byteTexts[size_t(b)] = preparedText(HexByteText(std::uint8_t(b)), font());
        m_paneTexts[size_t(b)] = preparedText(PaneCharText(std::uint8_t(b)), m_fixedFont);
    }
}

void THexGridBase::GoToOffset(std::int64_t Offset)
{
    if (!HasData() || Offset < 0 || Offset >= DataSize())
        return;
    SetCell(int(Offset % m_bytesPerRow) + 1, Offset / m_bytesPerRow + 1);
}

bool THexGridBase::SelectCell(int Col, std::int64_t Row)
{
    // The spacer column lies under the ASCII pane: never a cursor cell.
    if (m_ascii && Col == m_paneCol)
        return false;
    return CellGrid::SelectCell(Col, Row);
}

int THexGridBase::AsciiPaneLeft() const
{
    return CellRect(m_paneCol, 0).left() + kPaneLeftMargin;
}

int THexGridBase::AsciiColumnAt(int X) const
{
    if (!m_ascii)
        return -1;
    const int left = AsciiPaneLeft();
    if (X < left || X >= left + m_asciiCellWidth * m_bytesPerRow)
        return -1;
    return (X - left) / m_asciiCellWidth;
}

bool THexGridBase::PaneClick(QPoint Pos)
{
    const auto cell = CellAt(Pos);
    if (!m_ascii || !cell || cell->col != m_paneCol)
        return false;
    const int paneCol = AsciiColumnAt(Pos.x());
    if (paneCol >= 0 && cell->row >= 1)
        GoToOffset((cell->row - 1) * m_bytesPerRow + paneCol);
    setFocus();
    viewport()->update();
    return true;
}

void THexGridBase::MarkAtPosition(QPoint Pos)
{
    const auto cell = CellAt(Pos);
    if (cell && cell->row >= 1 && cell->col >= 1 && cell->col <= m_bytesPerRow)
        MarkAtCell(cell->col, cell->row);
}

void THexGridBase::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    if (PaneClick(pos))
        return;
    if (!m_marksOnRightClick)
        MarkAtPosition(pos);
}

void THexGridBase::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_A + (m_keySelect.unicode() - 'A')) {
        MarkAtCell(Col(), Row());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        ClearMarkedLength();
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

QColor THexGridBase::FixedColour()
{
    return platform::toQColor(platform::systemColor(platform::SystemColor::BtnFace));
}

void THexGridBase::DrawHeaderCell(QPainter &Painter, int Col, const QRect &Rect)
{
    Painter.fillRect(Rect, FixedColour());
    if (Col < 1 || Col > m_bytesPerRow)
        return;
    UseFont(Painter, true);
    Painter.setPen(m_fixedFontColor);
    Painter.drawText(QPoint(Rect.left() + 4, Rect.top() + 3 + Painter.fontMetrics().ascent()),
                     HexByteText(std::uint8_t(Col - 1)));
}

void THexGridBase::DrawByteCell(QPainter &Painter, const QRect &Rect, std::int64_t Offset, bool Focused, int Byte)
{
    const HexCellLook look = LookAt(Offset, Focused);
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
    if (Focused && look != HexCellLook::Cursor && look != HexCellLook::Plain) {
        Painter.setPen(kNavy);
        Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
    }
    if (Byte < 0)
        return; // beyond the data, or the source failed: a blank cell
    UseFont(Painter, false);
    Painter.setPen(text);
    Painter.drawStaticText(Rect.left() + 4, Rect.top() + 2, m_byteTexts[size_t(Byte)]);
}

void THexGridBase::DrawPaneRow(QPainter &Painter, const QRect &Rect, std::int64_t RowStart,
                               const unsigned char *Bytes, std::int64_t Available, std::int64_t Cursor)
{
    UseFont(Painter, true);
    for (int c = 0; c < m_bytesPerRow; ++c) {
        const QRect cell(Rect.left() + kPaneLeftMargin + c * m_asciiCellWidth, Rect.top(), m_asciiCellWidth,
                         Rect.height());
        const std::int64_t offset = RowStart + c;
        const HexCellLook look = LookAt(offset, false);
        TColor background = kPanePlain;
        if (look == HexCellLook::Marked)
            background = kPaneMarked;
        else if (look == HexCellLook::BlockOn)
            background = kPaneBlock;
        Painter.fillRect(cell, platform::toQColor(background));
        if (offset == Cursor) {
            Painter.setPen(kNavy);
            Painter.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        if (c < Available) {
            Painter.setPen(Qt::black);
            Painter.drawStaticText(cell.left() + 2, cell.top() + 2, m_paneTexts[Bytes[c]]);
        }
    }
}

void THexGridBase::PaintStarted(QPainter &)
{
    m_painterFont = PainterFont::Unknown;
}

// Setting a font costs more than drawing a prepared text: it is set only when it changes.
void THexGridBase::UseFont(QPainter &Painter, bool Fixed)
{
    const PainterFont wanted = Fixed && !m_sameFonts ? PainterFont::Fixed : PainterFont::Grid;
    if (m_painterFont == wanted)
        return;
    Painter.setFont(Fixed ? m_fixedFont : font());
    m_painterFont = wanted;
}
