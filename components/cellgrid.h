#pragma once
// An owner-drawn grid of cells with fixed header rows and columns, the base of the byte grids.
// It holds no data: a paint asks for the visible cells only, and rows are counted in 64 bits,
// so a grid can show the rows of a file of hundreds of GiB. It keeps the habits of a string
// grid that owners rely on: a new current cell may be refused before every change, made by the
// user or by code, and a change made by code is followed by a click.
#include "components/gridcoord.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QKeyEvent;
class QPainter;

struct CellState
{
    bool selected = false; // the current cell
    bool focused = false;  // the current cell while the grid has the keyboard focus
    bool fixed = false;    // a header cell
};

class CellGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // Asked before the current cell changes; false keeps the old one.
    std::function<bool(int Col, std::int64_t Row)> OnSelectCell;
    std::function<void(QPainter &, int Col, std::int64_t Row, const QRect &, CellState)> OnDrawCell;
    // Sees every key before the grid moves for it; true consumes it.
    std::function<bool(QKeyEvent &)> OnKeyDown;

    explicit CellGrid(QWidget *parent = nullptr);

    int ColCount() const { return int(m_colWidths.size()); }
    void SetColCount(int Count);
    std::int64_t RowCount() const { return m_rowCount; }
    void SetRowCount(std::int64_t Count);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int Count);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int Count);
    int ColWidth(int Col) const;
    void SetColWidth(int Col, int Width);
    // Every column, and the columns added later, take this width.
    void SetDefaultColWidth(int Width);
    int DefaultRowHeight() const { return m_rowHeight; }
    void SetDefaultRowHeight(int Height);
    // The header rows' own height; 0, as at the start, gives them the data rows' height.
    void SetFixedRowHeight(int Height);
    int FixedRowHeight() const { return m_fixedRowHeight > 0 ? m_fixedRowHeight : m_rowHeight; }
    // 0 or 1: the lines drawn between cells.
    void SetGridLineWidth(int Width);
    int GridLineWidth() const { return m_lineWidth; }

    int Col() const { return m_col; }
    std::int64_t Row() const { return m_row; }
    // Moves the current cell as code does: asked first, then followed by clicked() when it moved.
    void SetCol(int Col);
    void SetRow(std::int64_t Row);
    void SetCell(int Col, std::int64_t Row);

    std::int64_t TopRow() const { return m_topRow; }
    void SetTopRow(std::int64_t Row);
    // Data rows wholly in view, at least 1.
    std::int64_t VisibleRowCount() const;
    std::optional<GridCoord> CellAt(QPoint ViewportPos) const;
    // In viewport coordinates; empty for a row out of view.
    QRect CellRect(int Col, std::int64_t Row) const;
    // The whole width of the columns.
    int ContentWidth() const;

Q_SIGNALS:
    void clicked();
    void topLeftChanged();
    void currentCellChanged();
    void mouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, QPoint ViewportPos);
    void wheelDown();
    void wheelUp();

protected:
    // The painter is not restored between cells: each cell sets the pen and font it uses.
    virtual void DrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State);
    virtual bool SelectCell(int Col, std::int64_t Row);
    // Before the first cell of each paint.
    virtual void PaintStarted(QPainter &) {}
    // Moves the current cell as the user does: asked first, no click; true when it moved.
    bool MoveCurrent(int Col, std::int64_t Row);
    void EnsureVisible(int Col, std::int64_t Row);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::optional<GridCoord> navigationTarget(const QKeyEvent &event) const;
    std::int64_t maxTopRow() const;
    int fixedWidth() const;
    int fixedHeight() const; // of all header rows, with their lines
    int colLeft(int Col) const; // in content coordinates, before horizontal scrolling
    void updateScrollBars();
    void syncVerticalBar();

    std::vector<int> m_colWidths;
    int m_defaultColWidth = 64;
    std::int64_t m_rowCount = 0;
    int m_fixedCols = 0;
    int m_fixedRows = 0;
    int m_rowHeight = 18;
    int m_fixedRowHeight = 0;
    int m_lineWidth = 0;
    int m_col = 0;
    std::int64_t m_row = 0;
    std::int64_t m_topRow = 0; // first data row in view
    bool m_leftPressed = false;
    bool m_syncingBar = false;
    bool m_ensurePending = false;
};

// Top row and scroll bar value, both ways: a bar holds an int, so rows beyond its range are
// spread over a fixed number of steps.
int ScrollValueForTopRow(std::int64_t TopRow, std::int64_t MaxTopRow);
std::int64_t TopRowForScrollValue(int Value, std::int64_t MaxTopRow);
int ScrollRangeFor(std::int64_t MaxTopRow);
