#pragma once
// A grid of one column that holds no data: whenever it paints, it asks its owner to draw each
// visible row, so it serves any row count up to the int range. It scrolls by whole rows and
// keeps one current row that clicks and the arrow and page keys move.
#include <QAbstractScrollArea>
#include <QRect>

#include <functional>
#include <optional>

class QKeyEvent;
class QPainter;

namespace platform {

// One row as the grid asks its owner to draw it.
struct GridCell
{
    int row = 0;
    QRect rect;            // in viewport coordinates, as wide as the column
    bool selected = false; // the current row
    bool focused = false;  // the current row while the grid has the keyboard focus
};

class VirtualGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // Draws one row and returns true when it painted the whole cell; with false the grid fills
    // the cell with its background colour instead. The painter is restored after each row.
    using CellPainter = std::function<bool(QPainter &, const GridCell &)>;
    // Sees every key before the grid does; true consumes it.
    using KeyPreview = std::function<bool(QKeyEvent &)>;

    explicit VirtualGrid(QWidget *parent = nullptr);

    void setCellPainter(CellPainter painter);
    void setKeyPreview(KeyPreview preview);

    int rowCount() const { return m_rowCount; }
    void setRowCount(int count);
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);
    int columnWidth() const { return m_columnWidth; }
    void setColumnWidth(int width);

    // -1 while there are no rows.
    int currentRow() const { return m_currentRow; }
    // Moves the current row (clamped to the rows) and scrolls it into view.
    void setCurrentRow(int row);
    // Scrolls so that the row lies wholly in view; the current row stays where it is.
    void ensureRowVisible(int row);

    int topRow() const;
    void setTopRow(int row);
    // Rows that fit wholly into the viewport, at least 1.
    int visibleRowCount() const;
    // Rows in view at the last paint, a partly shown last row included.
    int lastPaintedRowCount() const { return m_lastPaintedRows; }
    // The row at viewport position y; -1 where there is none.
    int rowAt(int y) const;
    QRect rowRect(int row) const;
    // The keys that move the current row (arrows, pages, Home and End, with or without Ctrl).
    static bool IsRowMoveKey(int key);

Q_SIGNALS:
    void currentRowChanged(int row);
    // A left click on a row, after the row became current.
    void clicked();
    void doubleClicked();
    // Every key the preview left, after the grid moved its row for it. Keys the grid does not
    // use arrive ignored; a handler that accepts one keeps it from the parent.
    void keyDown(QKeyEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The row a navigation key leads to; nothing for other keys.
    std::optional<int> navigationTarget(const QKeyEvent &event) const;
    int maxTopRow() const;
    void updateScrollBars();
    void updateRow(int row);

    CellPainter m_cellPainter;
    KeyPreview m_keyPreview;
    int m_rowCount = 0;
    int m_rowHeight = 16;
    int m_columnWidth = 64;
    int m_currentRow = -1;
    int m_pressedRow = -1;
    int m_lastPaintedRows = 0;
};

} // namespace platform
