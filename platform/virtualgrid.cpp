#include "platform/virtualgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace platform {

VirtualGrid::VirtualGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Rows and the free space are painted here, pixel for pixel; nothing below needs filling.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(1);
    updateScrollBars();
}

void VirtualGrid::setCellPainter(CellPainter painter)
{
    m_cellPainter = std::move(painter);
    viewport()->update();
}

void VirtualGrid::setKeyPreview(KeyPreview preview)
{
    m_keyPreview = std::move(preview);
}

void VirtualGrid::setRowCount(int count)
{
    m_rowCount = std::max(0, count);
    updateScrollBars();
    const int current = m_rowCount == 0 ? -1 : std::clamp(m_currentRow, 0, m_rowCount - 1);
    if (current != m_currentRow) {
        m_currentRow = current;
        Q_EMIT currentRowChanged(current);
    }
    viewport()->update();
}

void VirtualGrid::setRowHeight(int height)
{
    m_rowHeight = std::max(1, height);
    updateScrollBars();
    viewport()->update();
}

void VirtualGrid::setColumnWidth(int width)
{
    m_columnWidth = std::max(0, width);
    updateScrollBars();
    viewport()->update();
}

void VirtualGrid::setCurrentRow(int row)
{
    if (m_rowCount == 0)
        return;
    row = std::clamp(row, 0, m_rowCount - 1);
    ensureRowVisible(row);
    if (row == m_currentRow)
        return;
    updateRow(m_currentRow);
    m_currentRow = row;
    updateRow(row);
    Q_EMIT currentRowChanged(row);
}

void VirtualGrid::ensureRowVisible(int row)
{
    if (m_rowCount == 0)
        return;
    row = std::clamp(row, 0, m_rowCount - 1);
    const int top = topRow();
    if (row < top)
        setTopRow(row);
    else if (qint64(row) >= qint64(top) + visibleRowCount())
        setTopRow(row - visibleRowCount() + 1);
}

int VirtualGrid::topRow() const
{
    return verticalScrollBar()->value();
}

void VirtualGrid::setTopRow(int row)
{
    verticalScrollBar()->setValue(std::clamp(row, 0, maxTopRow()));
}

int VirtualGrid::visibleRowCount() const
{
    return std::max(1, viewport()->height() / m_rowHeight);
}

int VirtualGrid::rowAt(int y) const
{
    if (y < 0)
        return -1;
    const qint64 row = qint64(topRow()) + y / m_rowHeight;
    return row < m_rowCount ? int(row) : -1;
}

QRect VirtualGrid::rowRect(int row) const
{
    // Rows far from the view lie far outside it; their offset would not fit an int.
    const qint64 margin = visibleRowCount() + 2;
    const qint64 offset = std::clamp<qint64>(qint64(row) - topRow(), -margin, margin);
    return QRect(-horizontalScrollBar()->value(), int(offset) * m_rowHeight, m_columnWidth, m_rowHeight);
}

int VirtualGrid::maxTopRow() const
{
    return std::max(0, m_rowCount - visibleRowCount());
}

// The vertical bar counts rows, not pixels, so its int range covers every row count.
void VirtualGrid::updateScrollBars()
{
    QScrollBar *vertical = verticalScrollBar();
    vertical->setRange(0, maxTopRow());
    vertical->setPageStep(visibleRowCount());
    QScrollBar *horizontal = horizontalScrollBar();
    const int width = viewport()->width();
    horizontal->setRange(0, std::max(0, m_columnWidth - width));
    horizontal->setPageStep(std::max(1, width));
    horizontal->setSingleStep(std::max(1, m_rowHeight));
}

void VirtualGrid::updateRow(int row)
{
    if (row >= 0)
        viewport()->update(QRect(0, rowRect(row).top(), viewport()->width(), m_rowHeight));
}

void VirtualGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int top = topRow();
    const int height = viewport()->height();
    const qint64 rowsInView = std::min<qint64>((height + m_rowHeight - 1) / m_rowHeight, m_rowCount - qint64(top));
    m_lastPaintedRows = int(std::max<qint64>(0, rowsInView));

    // Only what no row covers gets the background: below the last row, right of the column.
    const QBrush background = palette().brush(QPalette::Base);
    const int rowsBottom = m_cellPainter ? m_lastPaintedRows * m_rowHeight : 0;
    const int columnRight = m_columnWidth - horizontalScrollBar()->value();
    painter.fillRect(QRect(QPoint(area.left(), std::max(area.top(), rowsBottom)), area.bottomRight()), background);
    painter.fillRect(QRect(QPoint(std::max(area.left(), columnRight), area.top()),
                           QPoint(area.right(), std::min(area.bottom(), rowsBottom - 1))),
                     background);
    if (!m_cellPainter)
        return;
    const int first = std::max(0, area.top() / m_rowHeight);
    const int last = std::min<int>(m_lastPaintedRows - 1, area.bottom() / m_rowHeight);
    const bool focused = hasFocus();
    for (int offset = first; offset <= last; ++offset) {
        const int row = top + offset;
        const bool current = row == m_currentRow;
        const GridCell cell{row, rowRect(row), current, current && focused};
        painter.save();
        const bool drawn = m_cellPainter(painter, cell);
        painter.restore();
        if (!drawn)
            painter.fillRect(cell.rect, background);
    }
}

void VirtualGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void VirtualGrid::scrollContentsBy(int, int)
{
    viewport()->update();
}

void VirtualGrid::mousePressEvent(QMouseEvent *event)
{
    m_pressedRow = -1;
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    const int row = rowAt(event->position().toPoint().y());
    if (row < 0)
        return;
    m_pressedRow = row;
    setCurrentRow(row);
}

void VirtualGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressedRow < 0)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    m_pressedRow = -1;
    Q_EMIT clicked();
}

void VirtualGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || rowAt(event->position().toPoint().y()) < 0)
        return QAbstractScrollArea::mouseDoubleClickEvent(event);
    m_pressedRow = m_currentRow; // the release that follows is a click again
    Q_EMIT doubleClicked();
}

bool VirtualGrid::IsRowMoveKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

std::optional<int> VirtualGrid::navigationTarget(const QKeyEvent &event) const
{
    const qint64 current = m_currentRow;
    const qint64 page = visibleRowCount();
    switch (event.key()) {
    case Qt::Key_Up:
        return int(std::max<qint64>(0, current - 1));
    case Qt::Key_Down:
        return int(std::min<qint64>(m_rowCount - 1, current + 1));
    case Qt::Key_PageUp:
        return int(std::max<qint64>(0, current - page));
    case Qt::Key_PageDown:
        return int(std::min<qint64>(m_rowCount - 1, current + page));
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return m_rowCount - 1;
    default:
        return std::nullopt;
    }
}

void VirtualGrid::keyPressEvent(QKeyEvent *event)
{
    if (m_keyPreview && m_keyPreview(*event)) {
        event->accept();
        return;
    }
    QScrollBar *horizontal = horizontalScrollBar();
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        horizontal->triggerAction(event->key() == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                                : QAbstractSlider::SliderSingleStepAdd);
        event->accept();
    } else if (const std::optional<int> target = navigationTarget(*event)) {
        if (m_rowCount > 0)
            setCurrentRow(*target);
        event->accept();
    } else {
        event->ignore();
    }
    Q_EMIT keyDown(event);
}

void VirtualGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    updateRow(m_currentRow);
}

void VirtualGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    updateRow(m_currentRow);
}

} // namespace platform
