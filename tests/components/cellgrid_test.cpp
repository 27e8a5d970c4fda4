#include "components/cellgrid.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown 5 x 1000 grid with a fixed row and column, the current cell at (1, 1).
struct GridFixture
{
    GridFixture()
    {
        grid.resize(300, 200);
        grid.SetColCount(5);
        grid.SetRowCount(1000);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SetCell(1, 1);
        grid.OnSelectCell = [this](int col, std::int64_t row) {
            asked.push_back({col, row});
            return col != refusedCol;
        };
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
    }
    CellGrid grid;
    std::vector<GridCoord> asked;
    int refusedCol = -1;
};

} // namespace

TEST(CellGrid, EveryChangeIsAskedAndChangesByCodeAreFollowedByAClick)
{
    GridFixture f;
    QSignalSpy clicks(&f.grid, &CellGrid::clicked);
    f.grid.SetRow(7);
    EXPECT_EQ(f.asked, (std::vector<GridCoord>{{1, 7}}));
    EXPECT_EQ(clicks.count(), 1);
    f.grid.SetRow(7);
    EXPECT_EQ(clicks.count(), 1) << "no change, no click";

    f.refusedCol = 3;
    f.grid.SetCol(3);
    EXPECT_EQ(f.grid.Col(), 1);
    EXPECT_EQ(clicks.count(), 1) << "a refused change is no change";

    QTest::keyClick(&f.grid, Qt::Key_Down);
    EXPECT_EQ(f.grid.Row(), 8);
    EXPECT_EQ(f.asked.back(), (GridCoord{1, 8}));
    EXPECT_EQ(clicks.count(), 1) << "keys move without a click";

    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, f.grid.CellRect(2, 9).center());
    EXPECT_EQ(f.grid.Col(), 2);
    EXPECT_EQ(f.grid.Row(), 9);
    EXPECT_EQ(clicks.count(), 2);
    f.grid.SetCell(0, 9);
    EXPECT_EQ(f.grid.Col(), 2) << "fixed cells are never current";
}

TEST(CellGrid, MovingOutOfViewScrollsAndOnlyVisibleRowsArePainted)
{
    GridFixture f;
    std::int64_t highest = 0;
    int painted = 0;
    f.grid.OnDrawCell = [&](QPainter &, int, std::int64_t row, const QRect &, CellState) {
        highest = std::max(highest, row);
        ++painted;
    };
    f.grid.SetRow(500);
    EXPECT_LE(f.grid.TopRow(), 500);
    EXPECT_GT(f.grid.TopRow() + f.grid.VisibleRowCount(), 500);
    f.grid.viewport()->repaint();
    EXPECT_LE(highest, f.grid.TopRow() + f.grid.VisibleRowCount());
    EXPECT_LE(painted, 5 * (f.grid.VisibleRowCount() + 2));
}

TEST(CellGrid, ScrollBarStepsSpreadOverRowCountsBeyondItsRange)
{
    const std::int64_t huge = (100LL << 30) / 16; // rows of a 100 GiB file
    struct Case { std::int64_t top, max; };
    for (const Case c : {Case{0, huge}, Case{huge, huge}, Case{huge / 2, huge}, Case{7, 1000}, Case{1000, 1000}}) {
        const int value = ScrollValueForTopRow(c.top, c.max);
        EXPECT_LE(value, ScrollRangeFor(c.max));
        const std::int64_t back = TopRowForScrollValue(value, c.max);
        EXPECT_LE(std::abs(back - c.top), c.max / ScrollRangeFor(c.max) + 1) << c.top;
    }
    EXPECT_EQ(TopRowForScrollValue(ScrollRangeFor(huge), huge), huge) << "the bar's end is the last row";
    EXPECT_EQ(ScrollRangeFor(1000), 1000);
}

TEST(CellGrid, HeaderRowsKeepTheirOwnHeightForPlacingAndHitting)
{
    GridFixture f;
    f.grid.SetDefaultRowHeight(17);
    f.grid.SetFixedRowHeight(12);
    EXPECT_EQ(f.grid.CellRect(1, 0), QRect(f.grid.CellRect(1, 0).left(), 0, f.grid.CellRect(1, 0).width(), 12));
    const QRect first = f.grid.CellRect(1, 1);
    EXPECT_EQ(first.top(), 12);
    EXPECT_EQ(first.height(), 17);
    EXPECT_EQ(f.grid.CellAt({first.left() + 1, 11})->row, 0);
    EXPECT_EQ(f.grid.CellAt({first.left() + 1, 12})->row, 1);
    EXPECT_EQ(f.grid.CellAt({first.left() + 1, 12 + 17})->row, 2);
    EXPECT_EQ(f.grid.VisibleRowCount(), (f.grid.viewport()->height() - 12) / 17);
    f.grid.SetFixedRowHeight(0);
    EXPECT_EQ(f.grid.CellRect(1, 1).top(), 17) << "0 gives the header the rows' height again";
}
