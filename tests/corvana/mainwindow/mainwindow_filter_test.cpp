// The slot bar and the filter result window through the real main window on a real log: slot
// buttons fill and empty the result, lamps follow the current line, the jump, search-result mode,
// the dock place and the keys that reach the result grid.
#include "mainwindowfixture.h"

#include "components/CButton.h"
#include "filters/filtercontrol.h"
#include "filters/fltconfigfile.h"
#include "filters/fr_filterstatus.h"
#include "platform/messages.h"
#include "scriptedmsgdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

class MainFilterTest : public MainWindowTest
{
protected:
    static TCardinalArray linesWhere(int lines, const std::function<bool(int)> &test)
    {
        TCardinalArray out;
        for (int i = 0; i < lines; ++i)
            if (test(i))
                out.push_back(std::uint32_t(i));
        return out;
    }

    void open(int lines)
    {
        // The start timer presses the result panel's button; a user opens a log after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
        form->OpenLogFile(writeLog("filter.log", errorWarnLog(lines)), false);
        ASSERT_EQ(grid().rowCount(), lines);
        for (int n = 1; n <= FilterSlotCount; ++n) {
            InitFilterConfig(FilterSlots[n]);
            ApplyDefaultFilterColors(FilterSlots[n], n);
        }
        enable(1, "error");
        enable(2, "warn");
        form->RefreshFilterButtons();
        focusGrid();
    }
    static void enable(int slot, const char *pattern)
    {
        FilterSlots[slot].sFilter = QString::fromLatin1(pattern);
        FilterSlots[slot].bEnabled = true;
    }

    TMyColorButton *slotButton(int n) { return form->Sel_CB[std::size_t(n - 1)]; }
    bool slotDown(int n) { return slotButton(n)->ButtonSub()->bpDown(); }
    void clickSlot(int n, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(slotButton(n), button, mods, QPoint(5, 5));
    }
    void clickColorButton(TMyColorButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5)); }
    platform::VirtualGrid &resultGrid() { return *FilterResult_Form->Filter_Grid; }
    void clickRow(platform::VirtualGrid &g, int row)
    {
        g.ensureRowVisible(row);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(20, g.rowRect(row).center().y()));
    }
    // The scan's re-selection message has been handled.
    void settle() { QCoreApplication::sendPostedEvents(form.get()); }
};

TEST_F(MainFilterTest, SlotButtonFillsTheResultAndLightsTheLampsThenTakesThemOut)
{
    open(40);
    const TCardinalArray errors = linesWhere(40, [](int i) { return i % 10 == 3; });
    clickSlot(1);
    settle();
    EXPECT_TRUE(slotDown(1));
    EXPECT_EQ(FilterResult, errors);
    EXPECT_EQ(resultGrid().rowCount(), int(errors.size()));
    EXPECT_EQ(FilterSlots[1].iCount, std::int32_t(errors.size()));
    // The finished scan selects the first row and hands the focus back to the main grid.
    EXPECT_EQ(resultGrid().currentRow(), 0);
    EXPECT_TRUE(grid().hasFocus());
    EXPECT_EQ(FilterResult_Form->FilterLine_Panel->text(), "1 / 4");
    EXPECT_TRUE(FilterResult_Form->FilterFilterStatus_Frame->LampLit(1));

    // The main grid's lamps show the current line's slots.
    grid().setCurrentRow(23);
    form->Main_GridClick();
    EXPECT_TRUE(form->MainFilterStatus_Frame->LampLit(1));
    EXPECT_FALSE(form->MainFilterStatus_Frame->LampLit(2));
    grid().setCurrentRow(12);
    form->Main_GridClick();
    EXPECT_FALSE(form->MainFilterStatus_Frame->LampLit(1));

    // A second slot merges its lines in; a line of both is listed once.
    clickSlot(2);
    settle();
    const TCardinalArray both = linesWhere(40, [](int i) { return i % 10 == 3 || i % 4 == 1; });
    EXPECT_EQ(FilterResult, both);
    grid().setCurrentRow(33); // error and warn
    form->Main_GridClick();
    EXPECT_TRUE(form->MainFilterStatus_Frame->LampLit(1));
    EXPECT_TRUE(form->MainFilterStatus_Frame->LampLit(2));

    clickSlot(1);
    settle();
    clickSlot(2);
    settle();
    EXPECT_FALSE(slotDown(1));
    EXPECT_FALSE(slotDown(2));
    EXPECT_TRUE(FilterResult.empty());
    EXPECT_EQ(resultGrid().rowCount(), 0);
    EXPECT_EQ(FilterResult_Form->FilterLine_Panel->text(), "0 / 0");
    EXPECT_FALSE(FilterResult_Form->FilterFilterStatus_Frame->LampLit(1));
}

// Re-applying a changed slot through the real window: the result grid stays on its line, the
// main grid, which had the focus, has it again once the scans' messages are handled, and the
// slots are stored in the configuration file in use.
TEST_F(MainFilterTest, ReappliedSlotKeepsTheLineAndGivesTheFocusBack)
{
    open(40);
    clickSlot(1);
    clickSlot(2);
    settle();
    const TCardinalArray before = FilterResult;
    const auto row21 = std::find(before.begin(), before.end(), 21u) - before.begin();
    resultGrid().setCurrentRow(int(row21));
    focusGrid();
    enable(1, "line 2");
    form->FilterControl()->ReapplyFilterSlot(1);
    settle();
    EXPECT_EQ(FilterResult, linesWhere(40, [](int i) { return i == 2 || (i >= 20 && i < 30) || i % 4 == 1; }));
    ASSERT_GE(resultGrid().currentRow(), 0);
    EXPECT_EQ(FilterResult[std::size_t(resultGrid().currentRow())], 21u);
    EXPECT_TRUE(grid().hasFocus());
    TFilterSlots stored;
    ASSERT_TRUE(LoadFilterConfigXml(IniSettings.FilterFn, stored));
    EXPECT_EQ(stored[1].sFilter, QStringLiteral("line 2"));
    EXPECT_TRUE(stored[1].bEnabled);
}

TEST_F(MainFilterTest, SlotWithoutHitsIsReleasedWithItsMessage)
{
    open(40);
    enable(3, "nowhere");
    ScriptedMsgDialog dialog;
    dialog.answer(1);
    clickSlot(3);
    EXPECT_FALSE(slotDown(3));
    EXPECT_EQ(slotButton(3)->ButtonMain()->bmBorderLineColor(), 0x0000FFu);
    ASSERT_EQ(dialog.questions().size(), 1u);
    EXPECT_EQ(dialog.questions()[0].Text, "FilterNo : 3 no matches!");
}

TEST_F(MainFilterTest, RightClickJumpsToTheNextOrPreviousMatchOfTheMainGrid)
{
    open(40);
    grid().setCurrentRow(0);
    clickSlot(1, Qt::RightButton);
    EXPECT_EQ(grid().currentRow(), 3);
    clickSlot(1, Qt::RightButton);
    EXPECT_EQ(grid().currentRow(), 13);
    clickSlot(1, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(grid().currentRow(), 3);
    // From the last row the walk starts over at row 0.
    grid().setCurrentRow(39);
    clickSlot(1, Qt::RightButton);
    EXPECT_EQ(grid().currentRow(), 3);
    EXPECT_FALSE(slotDown(1));
    // The status bar followed the jump.
    EXPECT_EQ(form->MainLine_Panel->text(), "4 / 40");

    enable(4, "nowhere");
    ScriptedMsgDialog dialog;
    dialog.answer(1);
    grid().setCurrentRow(20);
    clickSlot(4, Qt::RightButton);
    EXPECT_EQ(grid().currentRow(), 20);
    ASSERT_EQ(dialog.questions().size(), 1u);
    EXPECT_EQ(dialog.questions()[0].Text, ">>> not found <<<");
}

TEST_F(MainFilterTest, SearchResultModeNarrowsWithTheSlotBarOnTheResultWindow)
{
    open(40);
    clickSlot(1);
    settle();
    clickColorButton(form->SearchResult_CB);
    ASSERT_TRUE(form->SearchResult_CB->ButtonSub()->bpDown());
    EXPECT_EQ(form->Tool_Panel->parentWidget(), FilterResult_Form.data());
    EXPECT_EQ(form->ToolBar_Panel->height(), 0);
    EXPECT_TRUE(FilterSlots[1].bFixed);

    // Slot 2 narrows the listed lines to those it matches too.
    clickSlot(2);
    const TCardinalArray errors = linesWhere(40, [](int i) { return i % 10 == 3; });
    const TCardinalArray errorsAndWarn = linesWhere(40, [](int i) { return i % 10 == 3 && i % 4 == 1; });
    EXPECT_EQ(SearchResult, errorsAndWarn);
    EXPECT_EQ(FilterResult, errors);
    EXPECT_EQ(resultGrid().rowCount(), int(errorsAndWarn.size()));
    // A frozen slot stays applied.
    clickSlot(1);
    EXPECT_TRUE(slotDown(1));

    // Off again: the bar goes home, the result shows the filter result, slot 2 is released.
    clickColorButton(form->SearchResult_CB);
    EXPECT_EQ(form->Tool_Panel->parentWidget(), form->ToolBar_Panel);
    EXPECT_EQ(form->ToolBar_Panel->height(), form->Tool_Panel->height());
    EXPECT_TRUE(SearchResult.empty());
    EXPECT_EQ(resultGrid().rowCount(), int(errors.size()));
    EXPECT_TRUE(slotDown(1));
    EXPECT_FALSE(slotDown(2));
}

TEST_F(MainFilterTest, SearchResultModeDoesNotStayOnWithAnEmptyResult)
{
    open(40);
    clickColorButton(form->SearchResult_CB);
    EXPECT_FALSE(form->SearchResult_CB->ButtonSub()->bpDown());
    EXPECT_EQ(form->Tool_Panel->parentWidget(), form->ToolBar_Panel);
}

TEST_F(MainFilterTest, FloatingAndDockingAgainKeepTheView)
{
    open(40);
    clickSlot(1);
    settle();
    clickRow(resultGrid(), 2);
    grid().setCurrentRow(30);
    ASSERT_TRUE(form->Filter_PageControl->isVisible());

    QTest::mouseClick(FilterResult_Form->Dock_TB, Qt::LeftButton);
    ASSERT_TRUE(FilterResult_Form->isWindow());
    EXPECT_FALSE(FilterResult_Form->Dock_TB->isChecked());
    EXPECT_FALSE(form->Filter_PageControl->isVisible());
    EXPECT_FALSE(form->FltResult_TB->isEnabled());
    EXPECT_EQ(resultGrid().rowCount(), 4);
    EXPECT_EQ(resultGrid().currentRow(), 2);
    EXPECT_EQ(grid().currentRow(), 30);
    // The dock message changes nothing here.
    settle();
    EXPECT_EQ(resultGrid().currentRow(), 2);

    QTest::mouseClick(FilterResult_Form->Dock_TB, Qt::LeftButton);
    ASSERT_FALSE(FilterResult_Form->isWindow());
    EXPECT_EQ(form->Filter_PageControl->indexOf(FilterResult_Form), 0);
    EXPECT_TRUE(form->Filter_PageControl->isVisible());
    EXPECT_TRUE(form->FltResult_TB->isEnabled());
    settle();
    EXPECT_EQ(resultGrid().rowCount(), 4);
    EXPECT_EQ(resultGrid().currentRow(), 2);
    EXPECT_EQ(grid().currentRow(), 30);
    EXPECT_EQ(FilterResult, linesWhere(40, [](int i) { return i % 10 == 3; }));
}

TEST_F(MainFilterTest, ResultPanelButtonHidesThePanelAndForgetsEveryHit)
{
    open(40);
    ASSERT_TRUE(form->FltResult_TB->isChecked());
    clickSlot(1);
    settle();
    QTest::mouseClick(form->FltResult_TB, Qt::LeftButton);
    EXPECT_FALSE(IniSettings.ShowFilterResult);
    EXPECT_FALSE(form->Filter_PageControl->isVisible());
    EXPECT_TRUE(FilterResult.empty());
    EXPECT_FALSE(slotDown(1));
    EXPECT_EQ(LineRecords[3].iMatchBits, 0u);
    EXPECT_FALSE(slotButton(1)->isEnabled());

    QTest::mouseClick(form->FltResult_TB, Qt::LeftButton);
    EXPECT_TRUE(IniSettings.ShowFilterResult);
    EXPECT_TRUE(form->Filter_PageControl->isVisible());
    EXPECT_TRUE(slotButton(1)->isEnabled());
    clickSlot(1);
    EXPECT_EQ(FilterResult.size(), 4u);
}

TEST_F(MainFilterTest, NoSecondScanOrResetStartsInsideARunningScan)
{
    // Above 100 lines an apply shows the wait window; what arrives meanwhile must not get in.
    open(150);
    enable(3, "line");
    form->RefreshFilterButtons();
    struct ClicksOnShow : QObject
    {
        std::vector<TMyColorButton *> targets;
        bool clicked = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Show && !clicked) {
                clicked = true;
                for (TMyColorButton *b : targets)
                    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
            }
            return false;
        }
    } filter;
    filter.targets = {slotButton(3), form->ResetAll_TB};
    Wait_Form->installEventFilter(&filter);
    clickSlot(1);
    Wait_Form->removeEventFilter(&filter);
    settle();
    ASSERT_TRUE(filter.clicked);
    EXPECT_TRUE(slotDown(1));
    EXPECT_FALSE(slotDown(3));
    EXPECT_EQ(FilterSlots[3].iCount, 0);
    EXPECT_EQ(FilterResult, linesWhere(150, [](int i) { return i % 10 == 3; }));
    EXPECT_TRUE(form->Tool_Panel->isEnabled());
}

TEST_F(MainFilterTest, ScanMessageSelectsTheLineAgainOrRowZero)
{
    open(40);
    clickSlot(1);
    settle();
    clickRow(resultGrid(), 1);
    ASSERT_TRUE(resultGrid().hasFocus());
    platform::PostMessage(form.get(), WM_FILTER_SCAN_DONE, 4, 23);
    settle();
    EXPECT_EQ(resultGrid().currentRow(), 2);
    platform::PostMessage(form.get(), WM_FILTER_SCAN_DONE, 4, 24); // not listed
    settle();
    EXPECT_EQ(resultGrid().currentRow(), 0);
    platform::PostMessage(form.get(), WM_FILTER_SCAN_DONE, 1, 23); // the dock code
    settle();
    EXPECT_EQ(resultGrid().currentRow(), 0);
}

TEST_F(MainFilterTest, KeysAndLineSourcesOfTheDockedResultGrid)
{
    open(40);
    clickSlot(1);
    settle();
    grid().setCurrentRow(5);
    form->Main_GridClick();
    clickRow(resultGrid(), 1); // line 13
    ASSERT_TRUE(resultGrid().hasFocus());
    EXPECT_TRUE(form->SelSourceFilter);
    EXPECT_FALSE(form->SelSourceMain);

    // The line a command works on is the result grid's, while the main grid shows another.
    QByteArray text;
    form->GetSelectedText(3, text, false);
    EXPECT_EQ(text, "line 13 error warn");
    QTest::keyClick(&resultGrid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "line 13 error warn");
    EXPECT_EQ(form->GetPlayerLine(1), "line 23 error");
    EXPECT_EQ(resultGrid().currentRow(), 2);

    // F10 marks result rows through the main window's key preview; Esc clears the mark.
    QTest::keyClick(&resultGrid(), Qt::Key_F10);
    EXPECT_EQ(FilterResult_Form->MarkStartRow, 2);
    EXPECT_NE(LineRecords[23].iShowBits & AreaMarkMaskBit, 0u);
    EXPECT_EQ(form->AreaStart(), -1);
    QTest::keyClick(&resultGrid(), Qt::Key_Escape);
    EXPECT_EQ(FilterResult_Form->MarkStartRow, -1);
    EXPECT_EQ(LineRecords[23].iShowBits & AreaMarkMaskBit, 0u);

    // A double click on a listed line of the main grid selects it in the result grid.
    focusGrid();
    clickRow(grid(), 33);
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, QPoint(20, grid().rowRect(33).center().y()));
    EXPECT_EQ(resultGrid().currentRow(), 3);
    EXPECT_TRUE(grid().hasFocus());
    clickRow(resultGrid(), 2);

    // F2 shows the result grid's line in the line editor.
    QTest::keyClick(&resultGrid(), Qt::Key_F2);
    ASSERT_TRUE(form->Edit_Memo->isVisible());
    EXPECT_EQ(form->Edit_Memo->toPlainText(), "line 23 error");
}

TEST_F(MainFilterTest, OpeningAnotherLogForgetsTheResult)
{
    open(40);
    clickSlot(1);
    settle();
    clickRow(resultGrid(), 1);
    QTest::keyClick(&resultGrid(), Qt::Key_F10);
    ASSERT_EQ(FilterResult_Form->MarkStartRow, 1);
    form->OpenLogFile(writeLog("other.log", "a\nb error\n"), false);
    EXPECT_TRUE(FilterResult.empty());
    EXPECT_EQ(resultGrid().rowCount(), 0);
    EXPECT_FALSE(slotDown(1));
    EXPECT_EQ(FilterResult_Form->MarkStartRow, -1);
    EXPECT_EQ(FilterResult_Form->FilterLine_Panel->text(), "0 / 0");
}

} // namespace
