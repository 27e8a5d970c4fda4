// The virtual grid on the offscreen platform, driven by real mouse and key events over the
// largest row count it takes.
#include "platform/virtualgrid.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <set>

using platform::GridCell;
using platform::VirtualGrid;

namespace {

constexpr int rowHeight = 16;

class VirtualGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.setRowHeight(rowHeight);
        grid.setColumnWidth(4000);
        grid.setRowCount(INT_MAX);
        grid.setCellPainter([this](QPainter &painter, const GridCell &cell) {
            cells.push_back(cell);
            painter.fillRect(cell.rect, Qt::yellow);
            return true;
        });
        grid.resize(400, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.activateWindow();
        grid.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid.hasFocus(); }));
    }

    // Paints the grid once and gives the rows it asked for.
    std::set<int> paintedRows()
    {
        cells.clear();
        grid.viewport()->repaint();
        std::set<int> rows;
        for (const GridCell &cell : cells)
            rows.insert(cell.row);
        return rows;
    }

    QPoint centreOfRowInView(int offset) const
    {
        return QPoint(50, offset * rowHeight + rowHeight / 2);
    }

    int rowsInView() const { return (grid.viewport()->height() + rowHeight - 1) / rowHeight; }

    VirtualGrid grid;
    std::vector<GridCell> cells;
};

TEST_F(VirtualGridTest, AsksOnlyForTheRowsInView)
{
    const std::set<int> rows = paintedRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(*rows.begin(), 0);
    EXPECT_EQ(int(rows.size()), rowsInView());
    EXPECT_EQ(*rows.rbegin(), rowsInView() - 1);
    EXPECT_EQ(grid.lastPaintedRowCount(), rowsInView());
    for (const GridCell &cell : cells) {
        EXPECT_EQ(cell.rect, QRect(0, cell.row * rowHeight, 4000, rowHeight));
        EXPECT_EQ(cell.selected, cell.row == 0);
        EXPECT_EQ(cell.focused, cell.row == 0);
    }
}

TEST_F(VirtualGridTest, EndKeyReachesTheLastOfTwoBillionRows)
{
    QSignalSpy changed(&grid, &VirtualGrid::currentRowChanged);
    QTest::keyClick(&grid, Qt::Key_End);
    EXPECT_EQ(grid.currentRow(), INT_MAX - 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->maximum());
    EXPECT_EQ(grid.topRow(), INT_MAX - grid.visibleRowCount());

    const std::set<int> rows = paintedRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(*rows.begin(), grid.topRow());
    EXPECT_EQ(*rows.rbegin(), INT_MAX - 1);
    EXPECT_LE(int(rows.size()), rowsInView());

    QTest::keyClick(&grid, Qt::Key_Down); // stays on the last row
    EXPECT_EQ(grid.currentRow(), INT_MAX - 1);
    QTest::keyClick(&grid, Qt::Key_Home);
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(grid.topRow(), 0);
}

TEST_F(VirtualGridTest, ClickMakesTheRowCurrentThenReportsIt)
{
    grid.verticalScrollBar()->setValue(1'500'000'000); // as when the slider is dragged
    EXPECT_EQ(grid.topRow(), 1'500'000'000);
    int rowAtClick = -1;
    QObject::connect(&grid, &VirtualGrid::clicked, [&] { rowAtClick = grid.currentRow(); });
    QSignalSpy doubleClicks(&grid, &VirtualGrid::doubleClicked);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOfRowInView(3));
    EXPECT_EQ(rowAtClick, 1'500'000'003);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centreOfRowInView(3));
    EXPECT_EQ(doubleClicks.count(), 1);

    const std::set<int> rows = paintedRows();
    EXPECT_EQ(*rows.begin(), 1'500'000'000);
    for (const GridCell &cell : cells)
        EXPECT_EQ(cell.selected, cell.row == 1'500'000'003);
}

TEST_F(VirtualGridTest, ClickBelowTheLastRowChangesNothing)
{
    grid.setRowCount(2);
    QSignalSpy clicks(&grid, &VirtualGrid::clicked);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOfRowInView(5));
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(paintedRows(), (std::set<int>{0, 1}));
}

TEST_F(VirtualGridTest, KeysMoveTheCurrentRowAndScrollItIntoView)
{
    std::vector<int> rowsSeenByKeyHandler;
    QObject::connect(&grid, &VirtualGrid::keyDown,
                     [&](QKeyEvent *) { rowsSeenByKeyHandler.push_back(grid.currentRow()); });
    const int page = grid.visibleRowCount();

    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_PageDown);
    EXPECT_EQ(grid.currentRow(), 1 + page);
    EXPECT_EQ(grid.topRow(), 2); // just far enough to show it wholly
    QTest::keyClick(&grid, Qt::Key_PageUp);
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Up); // stays on row 0
    EXPECT_EQ(rowsSeenByKeyHandler, (std::vector<int>{1, 2, 1, 1 + page, 1, 0, 0}));
    EXPECT_EQ(grid.topRow(), 0);
}

TEST_F(VirtualGridTest, KeyPreviewSeesKeysFirstAndMayConsumeThem)
{
    std::vector<int> previewed;
    grid.setKeyPreview([&](QKeyEvent &event) {
        previewed.push_back(event.key());
        return event.key() == Qt::Key_F10;
    });
    QSignalSpy keys(&grid, &VirtualGrid::keyDown);
    QTest::keyClick(&grid, Qt::Key_F10);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(previewed, (std::vector<int>{Qt::Key_F10, Qt::Key_Down}));
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(grid.currentRow(), 1);
}

TEST_F(VirtualGridTest, MakingARowVisibleKeepsTheCurrentRow)
{
    grid.ensureRowVisible(1'000'000);
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(grid.topRow() + grid.visibleRowCount() - 1, 1'000'000);
    grid.ensureRowVisible(10);
    EXPECT_EQ(grid.topRow(), 10);
}

TEST_F(VirtualGridTest, WideColumnScrollsSideways)
{
    QScrollBar *horizontal = grid.horizontalScrollBar();
    EXPECT_EQ(horizontal->maximum(), 4000 - grid.viewport()->width());
    QTest::keyClick(&grid, Qt::Key_Right);
    const int offset = horizontal->value();
    EXPECT_GT(offset, 0);
    paintedRows();
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front().rect.left(), -offset);
}

TEST_F(VirtualGridTest, FewerRowsKeepTheCurrentRowInside)
{
    QTest::keyClick(&grid, Qt::Key_End);
    grid.setRowCount(100);
    EXPECT_EQ(grid.currentRow(), 99);
    EXPECT_LE(grid.topRow(), 100 - grid.visibleRowCount());
    grid.setRowCount(0);
    EXPECT_EQ(grid.currentRow(), -1);
    EXPECT_TRUE(paintedRows().empty());
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.currentRow(), -1);
    grid.setRowCount(5);
    EXPECT_EQ(grid.currentRow(), 0);
}

TEST_F(VirtualGridTest, CurrentRowLosesItsFocusLookWithTheFocus)
{
    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.activateWindow();
    other.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.hasFocus(); }));
    paintedRows();
    ASSERT_FALSE(cells.empty());
    EXPECT_TRUE(cells.front().selected);
    EXPECT_FALSE(cells.front().focused);
}

TEST_F(VirtualGridTest, FillsTheCellsItsOwnerLeavesAndTheSpaceBelow)
{
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Base, Qt::blue);
    grid.setPalette(palette);
    grid.setRowCount(4);
    grid.setCellPainter([](QPainter &painter, const GridCell &cell) {
        if (cell.row % 2 == 1)
            return false;
        painter.fillRect(cell.rect, Qt::yellow);
        return true;
    });
    const QImage image = grid.viewport()->grab().toImage();
    const auto colourOfRow = [&](int offset) { return QColor(image.pixel(20, centreOfRowInView(offset).y())); };
    EXPECT_EQ(colourOfRow(0), QColor(Qt::yellow));
    EXPECT_EQ(colourOfRow(1), QColor(Qt::blue));
    EXPECT_EQ(colourOfRow(2), QColor(Qt::yellow));
    EXPECT_EQ(colourOfRow(3), QColor(Qt::blue));
    EXPECT_EQ(colourOfRow(8), QColor(Qt::blue));
}

} // namespace
