#include "cellgrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

// Rows up to this many scroll one bar step each; beyond, the bar's steps are spread over them.
constexpr std::int64_t kDirectBarRange = 1 << 30;

} // namespace

int ScrollRangeFor(std::int64_t MaxTopRow)
{
    return int(std::min(MaxTopRow, kDirectBarRange));
}

int ScrollValueForTopRow(std::int64_t TopRow, std::int64_t MaxTopRow)
{
    if (MaxTopRow <= kDirectBarRange)
        return int(TopRow);
    return int(static_cast<long double>(TopRow) * kDirectBarRange / MaxTopRow);
}

std::int64_t TopRowForScrollValue(int Value, std::int64_t MaxTopRow)
{
    if (MaxTopRow <= kDirectBarRange)
        return Value;
    return std::int64_t(static_cast<long double>(Value) * MaxTopRow / kDirectBarRange);
}

CellGrid::CellGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(1);
}

void CellGrid::SetColCount(int Count)
{
    m_colWidths.resize(size_t(std::max(0, Count)), m_defaultColWidth);
    m_col = std::clamp(m_col, 0, std::max(0, Count - 1));
    updateScrollBars();
    viewport()->update();
}

void CellGrid::SetRowCount(std::int64_t Count)
{
    m_rowCount = std::max<std::int64_t>(0, Count);
    m_row = std::clamp<std::int64_t>(m_row, 0, std::max<std::int64_t>(0, m_rowCount - 1));
    m_topRow = std::clamp<std::int64_t>(m_topRow, m_fixedRows, std::max<std::int64_t>(m_fixedRows, maxTopRow()));
    updateScrollBars();
    viewport()->update();
}

void CellGrid::SetFixedCols(int Count)
{
    m_fixedCols = std::max(0, Count);
    updateScrollBars();
    viewport()->update();
}

void CellGrid::SetFixedRows(int Count)
{
    m_fixedRows = std::max(0, Count);
    m_topRow = std::max<std::int64_t>(m_topRow, m_fixedRows);
    updateScrollBars();
    viewport()->update();
}

int CellGrid::ColWidth(int Col) const
{
    return Col >= 0 && Col < ColCount() ? m_colWidths[size_t(Col)] : 0;
}

void CellGrid::SetColWidth(int Col, int Width)
{
    if (Col < 0 || Col >= ColCount())
        return;
    m_colWidths[size_t(Col)] = std::max(0, Width);
    updateScrollBars();
    viewport()->update();
}

void CellGrid::SetDefaultColWidth(int Width)
{
    m_defaultColWidth = std::max(0, Width);
    std::fill(m_colWidths.begin(), m_colWidths.end(), m_defaultColWidth);
    updateScrollBars();
    viewport()->update();
}

void CellGrid::SetDefaultRowHeight(int Height)
{
    m_rowHeight = std::max(1, Height);
    updateScrollBars();
    viewport()->update();
}

void CellGrid::SetFixedRowHeight(int Height)
{
    m_fixedRowHeight = std::max(0, Height);
    updateScrollBars();
    viewport()->update();
}

int CellGrid::fixedHeight() const
{
    return m_fixedRows * (FixedRowHeight() + m_lineWidth);
}

void CellGrid::SetGridLineWidth(int Width)
{
    m_lineWidth = std::clamp(Width, 0, 1);
    updateScrollBars();
    viewport()->update();
}

bool CellGrid::SelectCell(int Col, std::int64_t Row)
{
    return OnSelectCell ? OnSelectCell(Col, Row) : true;
}

bool CellGrid::MoveCurrent(int Col, std::int64_t Row)
{
    if (Col < m_fixedCols || Col >= ColCount() || Row < m_fixedRows || Row >= m_rowCount)
        return false;
    if (Col == m_col && Row == m_row)
        return false;
    if (!SelectCell(Col, Row))
        return false;
    m_col = Col;
    m_row = Row;
    EnsureVisible(Col, Row);
    viewport()->update();
    emit currentCellChanged();
    return true;
}

void CellGrid::SetCol(int Col)
{
    SetCell(Col, m_row);
}

void CellGrid::SetRow(std::int64_t Row)
{
    SetCell(m_col, Row);
}

void CellGrid::SetCell(int Col, std::int64_t Row)
{
    if (MoveCurrent(Col, Row))
        emit clicked();
}

std::int64_t CellGrid::VisibleRowCount() const
{
    const int pitch = m_rowHeight + m_lineWidth;
    const int height = viewport()->height() - fixedHeight();
    return std::max<std::int64_t>(1, height / pitch);
}

std::int64_t CellGrid::maxTopRow() const
{
    return std::max<std::int64_t>(m_fixedRows, m_rowCount - VisibleRowCount());
}

void CellGrid::SetTopRow(std::int64_t Row)
{
    const std::int64_t top = std::clamp<std::int64_t>(Row, m_fixedRows, maxTopRow());
    m_ensurePending = false; // a top row set by the owner stands
    if (top == m_topRow)
        return;
    m_topRow = top;
    syncVerticalBar();
    viewport()->update();
    emit topLeftChanged();
}

void CellGrid::EnsureVisible(int Col, std::int64_t Row)
{
    // Before the first show the viewport has no size yet: the show brings the cell into view.
    if (!isVisible()) {
        m_ensurePending = true;
        return;
    }
    if (Row >= m_fixedRows) {
        if (Row < m_topRow)
            SetTopRow(Row);
        else if (Row >= m_topRow + VisibleRowCount())
            SetTopRow(Row - VisibleRowCount() + 1);
    }
    if (Col >= m_fixedCols && Col < ColCount()) {
        QScrollBar *bar = horizontalScrollBar();
        const int left = colLeft(Col) - fixedWidth();
        const int right = left + ColWidth(Col) + m_lineWidth;
        const int room = viewport()->width() - fixedWidth();
        if (left < bar->value())
            bar->setValue(left);
        else if (right > bar->value() + room)
            bar->setValue(right - room);
    }
}

int CellGrid::fixedWidth() const
{
    return colLeft(m_fixedCols);
}

int CellGrid::colLeft(int Col) const
{
    int x = 0;
    for (int c = 0; c < Col && c < ColCount(); ++c)
        x += m_colWidths[size_t(c)] + m_lineWidth;
    return x;
}

int CellGrid::ContentWidth() const
{
    return colLeft(ColCount());
}

QRect CellGrid::CellRect(int Col, std::int64_t Row) const
{
    if (Col < 0 || Col >= ColCount() || Row < 0 || Row >= m_rowCount)
        return {};
    int x = colLeft(Col);
    if (Col >= m_fixedCols)
        x -= horizontalScrollBar()->value();
    if (Row < m_fixedRows)
        return {x, int(Row) * (FixedRowHeight() + m_lineWidth), ColWidth(Col), FixedRowHeight()};
    if (Row < m_topRow || Row - m_topRow > VisibleRowCount())
        return {};
    const int pitch = m_rowHeight + m_lineWidth;
    return {x, fixedHeight() + int(Row - m_topRow) * pitch, ColWidth(Col), m_rowHeight};
}

std::optional<GridCoord> CellGrid::CellAt(QPoint Pos) const
{
    if (Pos.x() < 0 || Pos.y() < 0)
        return std::nullopt;
    const int header = fixedHeight();
    const std::int64_t row = Pos.y() < header ? Pos.y() / (FixedRowHeight() + m_lineWidth)
                                              : m_topRow + (Pos.y() - header) / (m_rowHeight + m_lineWidth);
    if (row >= m_rowCount)
        return std::nullopt;
    const int fixed = fixedWidth();
    int x = Pos.x() < fixed ? Pos.x() : Pos.x() + horizontalScrollBar()->value();
    for (int c = Pos.x() < fixed ? 0 : m_fixedCols; c < ColCount(); ++c) {
        const int w = m_colWidths[size_t(c)] + m_lineWidth;
        if (x < colLeft(c) + w)
            return GridCoord{c, row};
    }
    return std::nullopt;
}

void CellGrid::DrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State)
{
    if (OnDrawCell)
        OnDrawCell(Painter, Col, Row, Rect, State);
    else
        Painter.fillRect(Rect, palette().color(State.fixed ? QPalette::Button : QPalette::Base));
}

void CellGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    const std::int64_t lastRow = std::min(m_rowCount, m_topRow + VisibleRowCount() + 1);
    const bool focused = hasFocus();
    PaintStarted(painter);
    const int fixed = fixedWidth();
    bool clipped = false;
    auto paintRow = [&](std::int64_t row) {
        for (int c = 0; c < ColCount(); ++c) {
            const QRect rect = CellRect(c, row);
            if (rect.isEmpty() || rect.right() < 0 || rect.left() >= viewport()->width())
                continue;
            // A scrolled cell that slides under the fixed columns is cut at their edge.
            const bool clip = c >= m_fixedCols && rect.left() < fixed;
            if (clip != clipped) {
                if (clip)
                    painter.setClipRect(QRect(fixed, 0, viewport()->width(), viewport()->height()));
                else
                    painter.setClipping(false);
                clipped = clip;
            }
            CellState state;
            state.fixed = c < m_fixedCols || row < m_fixedRows;
            state.selected = !state.fixed && c == m_col && row == m_row;
            state.focused = state.selected && focused;
            DrawCell(painter, c, row, rect, state);
            if (m_lineWidth > 0) {
                painter.setPen(QColor(0xC0, 0xC0, 0xC0));
                painter.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom() + 1);
                painter.drawLine(rect.left(), rect.bottom() + 1, rect.right() + 1, rect.bottom() + 1);
            }
        }
    };
    for (std::int64_t row = 0; row < m_fixedRows && row < m_rowCount; ++row)
        paintRow(row);
    for (std::int64_t row = m_topRow; row < lastRow; ++row)
        paintRow(row);
}

void CellGrid::updateScrollBars()
{
    const std::int64_t maxTop = maxTopRow() - m_fixedRows;
    m_syncingBar = true;
    verticalScrollBar()->setRange(0, ScrollRangeFor(maxTop));
    verticalScrollBar()->setPageStep(int(std::min<std::int64_t>(VisibleRowCount(), 1 << 20)));
    m_syncingBar = false;
    m_topRow = std::clamp<std::int64_t>(m_topRow, m_fixedRows, maxTopRow());
    syncVerticalBar();
    const int room = viewport()->width() - fixedWidth();
    const int scrollable = ContentWidth() - fixedWidth();
    horizontalScrollBar()->setRange(0, std::max(0, scrollable - room));
    horizontalScrollBar()->setPageStep(std::max(1, room));
}

void CellGrid::syncVerticalBar()
{
    m_syncingBar = true;
    verticalScrollBar()->setValue(ScrollValueForTopRow(m_topRow - m_fixedRows, maxTopRow() - m_fixedRows));
    m_syncingBar = false;
}

void CellGrid::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    updateScrollBars();
    if (std::exchange(m_ensurePending, false))
        EnsureVisible(m_col, m_row);
}

void CellGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void CellGrid::scrollContentsBy(int dx, int)
{
    if (!m_syncingBar) {
        const std::int64_t top =
            m_fixedRows + TopRowForScrollValue(verticalScrollBar()->value(), maxTopRow() - m_fixedRows);
        if (top != m_topRow) {
            m_topRow = std::clamp<std::int64_t>(top, m_fixedRows, maxTopRow());
            emit topLeftChanged();
        }
    }
    if (dx != 0)
        emit topLeftChanged();
    viewport()->update();
}

void CellGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    emit mouseDown(event->button(), event->modifiers(), pos);
    if (event->button() != Qt::LeftButton)
        return;
    m_leftPressed = true;
    if (const auto cell = CellAt(pos))
        MoveCurrent(cell->col, cell->row);
}

void CellGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    if (CellAt(event->position().toPoint()))
        emit clicked();
}

std::optional<GridCoord> CellGrid::navigationTarget(const QKeyEvent &event) const
{
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const std::int64_t page = VisibleRowCount();
    const std::int64_t firstRow = m_fixedRows;
    const std::int64_t lastRow = m_rowCount - 1;
    switch (event.key()) {
    case Qt::Key_Up:
        return GridCoord{m_col, std::max(firstRow, m_row - 1)};
    case Qt::Key_Down:
        return GridCoord{m_col, std::min(lastRow, m_row + 1)};
    case Qt::Key_Left:
        return GridCoord{std::max(m_fixedCols, m_col - 1), m_row};
    case Qt::Key_Right:
        return GridCoord{std::min(ColCount() - 1, m_col + 1), m_row};
    case Qt::Key_PageUp:
        return GridCoord{m_col, std::max(firstRow, m_row - page)};
    case Qt::Key_PageDown:
        return GridCoord{m_col, std::min(lastRow, m_row + page)};
    case Qt::Key_Home:
        return ctrl ? GridCoord{m_col, firstRow} : GridCoord{m_fixedCols, m_row};
    case Qt::Key_End:
        return ctrl ? GridCoord{m_col, lastRow} : GridCoord{ColCount() - 1, m_row};
    default:
        return std::nullopt;
    }
}

void CellGrid::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown && OnKeyDown(*event)) {
        event->accept();
        return;
    }
    const auto target = navigationTarget(*event);
    if (!target) {
        event->ignore();
        return;
    }
    // A refused column to the right (a side pane) stops the cursor where it is.
    MoveCurrent(target->col, target->row);
    event->accept();
}

void CellGrid::wheelEvent(QWheelEvent *event)
{
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0) {
        event->ignore();
        return;
    }
    // As in a string grid the wheel moves the cursor row, and the view follows it.
    const std::int64_t target =
        std::clamp<std::int64_t>(m_row - notches, m_fixedRows, std::max<std::int64_t>(m_fixedRows, m_rowCount - 1));
    MoveCurrent(m_col, target);
    if (notches < 0)
        emit wheelDown();
    else
        emit wheelUp();
    event->accept();
}

void CellGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void CellGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
