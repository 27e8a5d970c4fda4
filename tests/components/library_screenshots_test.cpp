// Renders the byte views, labels, panels and frames offscreen in their main states and saves the
// pictures under the build folder, for a person to look at.
#include "components/HexGrid.h"
#include "components/fr_HexGrid.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void save(QWidget &widget, const QString &name)
{
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    const QString dir = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + "/" + name + ".png";
    ASSERT_TRUE(widget.grab().toImage().save(path)) << path.toStdString();
    EXPECT_GT(QFileInfo(path).size(), 0);
}

QByteArray sampleBytes()
{
    QByteArray bytes = "Corvana64 byte view: offsets, hex digits and the ASCII pane.";
    for (int i = 0; i < 40; ++i)
        bytes.append(char(i * 7));
    return bytes;
}

} // namespace

TEST(Screenshots, HexGridStates)
{
    THexGrid grid;
    grid.resize(560, 200);
    grid.SetStream(std::make_shared<MemoryByteSource>(sampleBytes()));
    grid.SetSelStart(10);
    grid.SetSelLength(14);
    grid.GoToOffset(40);
    grid.setFocus();
    save(grid, "hexgrid_hex_marked");
    grid.SetGridMode(gmDec);
    grid.SetBlockMarker(true);
    grid.SetBlockSize(4);
    grid.SetSelLength(0);
    save(grid, "hexgrid_dec_blocks");
}

TEST(Screenshots, HexGridFrameStates)
{
    THexGrid_Frame frame;
    frame.HexText = sampleBytes().toHex();
    frame.ShowValueRange = true;
    frame.MouseRange = true;
    frame.ShowAscii = true;
    frame.SetBytesPerRow(16);
    frame.Setup();
    frame.HandleCommand(hexgridnotify::CodeOffset, 1, 0, 0, 0, 0, 18);
    frame.HandleCommand(hexgridnotify::CodeRange, hexgridnotify::RangeYellowFlag, 0, 0, 6, 0, 0);
    save(frame, "hexgridframe_value_range");
    frame.ShowValueRange = false;
    QTest::mouseClick(frame.HexGrid()->viewport(), Qt::RightButton, {}, frame.HexGrid()->CellRect(3, 3).center());
    QTest::mouseClick(frame.HexGrid()->viewport(), Qt::RightButton, {}, frame.HexGrid()->CellRect(8, 4).center());
    QTest::mouseClick(frame.Dec_TB(), Qt::LeftButton);
    save(frame, "hexgridframe_dec_mouse_range");
}
