// The main grid of the real window on real files: slot colours and match bits as painted, the
// current row and area marks, and the keyboard and mouse commands on real key events.
#include "mainwindowfixture.h"

#include "components/CButton.h"
#include "platform/colorref.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

class MainGridTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        QByteArray log = "alpha beta\nplain\nBETA only\n";
        for (int i = 3; i < 100; ++i)
            log += "line " + QByteArray::number(i) + "\n";
        form->OpenLogFile(writeLog("grid.log", log), false);
        ASSERT_EQ(grid().rowCount(), 100);
        for (int slot : {3, 7}) {
            FilterSlots[slot].bEnabled = true;
            ApplyDefaultFilterColors(FilterSlots[slot], slot);
        }
        FilterSlots[3].sFilter = "alpha";
        FilterSlots[7].sFilter = "beta";
        focusGrid();
    }

    // The background of a row, right of its text.
    QColor rowBackground(int row)
    {
        const QImage frame = grid().viewport()->grab().toImage();
        const QRect rect = grid().rowRect(row);
        return frame.pixelColor(frame.width() - 4, rect.center().y());
    }

    static QColor color(platform::ColorRef c) { return platform::toQColor(c); }
};

TEST_F(MainGridTest, LowestEnabledMatchingSlotColoursTheRowAndEveryMatchSetsItsBit)
{
    grid().setCurrentRow(1);
    EXPECT_EQ(rowBackground(0), color(FilterSlots[3].BkgndColor));
    EXPECT_EQ(LineRecords[0].iMatchBits, SlotMaskBit(3) | SlotMaskBit(7));
    // Slot 7 is not case-sensitive: "BETA" matches it.
    EXPECT_EQ(rowBackground(2), color(FilterSlots[7].BkgndColor));
    EXPECT_EQ(rowBackground(3), color(IniSettings.MainBkgndColor));

    // A disabled slot no longer colours, yet its bit is still set as the row is drawn.
    FilterSlots[3].bEnabled = false;
    EXPECT_EQ(rowBackground(0), color(FilterSlots[7].BkgndColor));
    EXPECT_EQ(LineRecords[0].iMatchBits, SlotMaskBit(3) | SlotMaskBit(7));

    // Filter colours off: base colours, bits kept.
    form->Highlight_TB->click();
    EXPECT_FALSE(IniSettings.MainHighlight);
    EXPECT_EQ(rowBackground(0), color(IniSettings.MainBkgndColor));
    EXPECT_EQ(LineRecords[0].iMatchBits, SlotMaskBit(3) | SlotMaskBit(7));

    // A pattern that stops matching clears its bit at the next paint.
    FilterSlots[7].sFilter = "gamma";
    rowBackground(0);
    EXPECT_EQ(LineRecords[0].iMatchBits, SlotMaskBit(3));
}

TEST_F(MainGridTest, CurrentRowAndAreaMarkColoursWinOverSlots)
{
    grid().setCurrentRow(0);
    EXPECT_EQ(rowBackground(0), color(IniSettings.MainSelBackColor));
    QTest::keyClick(&grid(), Qt::Key_F10);
    EXPECT_EQ(form->AreaStart(), 0);
    EXPECT_EQ(rowBackground(0), color(0x202020));
    QTest::keyClick(&grid(), Qt::Key_Escape);
    EXPECT_EQ(form->AreaStart(), -1);
    EXPECT_EQ(LineRecords[0].iShowBits & AreaMarkMaskBit, 0u);
    EXPECT_EQ(rowBackground(0), color(IniSettings.MainSelBackColor));
}

TEST_F(MainGridTest, TwoF10PressesMarkTheAreaBetweenThemAndThenClearIt)
{
    grid().setCurrentRow(50);
    QTest::keyClick(&grid(), Qt::Key_F10);
    EXPECT_EQ(form->AreaStart(), 50);
    EXPECT_EQ(form->AreaEnd(), -1);
    EXPECT_NE(LineRecords[50].iShowBits & AreaMarkMaskBit, 0u);
    EXPECT_EQ(form->Mark_Panel->text(), "");

    grid().setCurrentRow(20);
    QTest::keyClick(&grid(), Qt::Key_F10);
    // The area 20 to 50 was processed and its marks are gone.
    EXPECT_EQ(form->AreaStart(), -1);
    EXPECT_EQ(form->AreaEnd(), -1);
    EXPECT_EQ(LineRecords[50].iShowBits & AreaMarkMaskBit, 0u);
    EXPECT_EQ(LineRecords[20].iShowBits & AreaMarkMaskBit, 0u);
    EXPECT_EQ(form->Mark_Panel->text(), "0");
}

TEST_F(MainGridTest, MovesUpdateStatusAndLineEditor)
{
    grid().setCurrentRow(0);
    QTest::keyClick(&grid(), Qt::Key_F2);
    ASSERT_TRUE(form->Edit_Memo->isVisible());
    EXPECT_EQ(form->Edit_Memo->toPlainText(), "alpha beta");
    // Bottom up: editor, its splitter, the status bar.
    EXPECT_GT(form->Edit_Memo->y(), form->Edit_Splitter->y());
    EXPECT_GT(form->Edit_Splitter->y(), form->MainStatus_Panel->y());

    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_EQ(form->MainLine_Panel->text(), "2 / 100");
    EXPECT_EQ(form->Edit_Memo->toPlainText(), "plain");
    EXPECT_EQ(form->Len_Panel->text(), "5");
    QTest::keyClick(&grid(), Qt::Key_Down);
    QTest::keyClick(&grid(), Qt::Key_Up);
    EXPECT_EQ(form->MainLine_Panel->text(), "2 / 100");

    // A click on a row makes it current and shows it.
    const QPoint rowFive = grid().rowRect(5).center();
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, rowFive);
    EXPECT_EQ(grid().currentRow(), 5);
    EXPECT_EQ(form->Edit_Memo->toPlainText(), "line 5");
    EXPECT_TRUE(form->SelSourceMain);

    QTest::keyClick(&grid(), Qt::Key_F2);
    EXPECT_FALSE(form->Edit_Memo->isVisible());
}

TEST_F(MainGridTest, CtrlCCopiesTheCurrentLineButNotWithFurtherModifiers)
{
    grid().setCurrentRow(2);
    QGuiApplication::clipboard()->setText("before");
    QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "BETA only");
    grid().setCurrentRow(1);
    QTest::keyClick(&grid(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "plain");
}

TEST_F(MainGridTest, PlayerStepsThroughTheMainGridAndStopsAtTheEnd)
{
    grid().setCurrentRow(98);
    form->Main_GridClick();
    EXPECT_EQ(form->GetPlayerLine(1), "line 99");
    EXPECT_EQ(grid().currentRow(), 99);
    EXPECT_EQ(form->GetPlayerLine(1), "");
    EXPECT_EQ(grid().currentRow(), 99);
    EXPECT_EQ(form->GetPlayerLine(2), "line 98");
}

TEST_F(MainGridTest, SlotButtonsFollowTheSlots)
{
    FilterSlots[5].sFilter = "x"; // disabled, with a pattern
    form->RefreshFilterButtons();
    TMyColorButton *three = form->Sel_CB[2];
    EXPECT_EQ(three->Caption(), "03");
    EXPECT_EQ(three->ButtonMain()->bmBkgndColor(), FilterSlots[3].BkgndColor);
    EXPECT_EQ(three->ButtonMain()->bmBorderLineColor(), 0x0000FFu); // never applied
    EXPECT_EQ(three->Hint(), "'alpha'");
    EXPECT_EQ(form->Sel_CB[4]->ButtonMain()->bmBkgndColor(), 0xC0C0C0u);
    EXPECT_EQ(form->Sel_CB[4]->ButtonMain()->bmBorderLineColor(), 0x0000FFu);
    EXPECT_EQ(form->Sel_CB[0]->ButtonMain()->bmBorderLineColor(), 0x808080u);
}

} // namespace
