// The filter result window and the slot bar over a real log: applying and releasing slots by
// their buttons, the status bar, row colours, marks, keys, docking, context lines, search-result
// mode and the jump, all driven by mouse and key events.
#include "filterwindowfixture.h"

#include "../support/scriptedmsgdialog.h"
#include "filters/fr_filterstatus.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace {

void pump()
{
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(FilterWindowTest, SlotButtonsMergeAndRemoveTheirLines)
{
    load(kTenLines);
    setSlot(1, "error");
    setSlot(3, "warn");
    clickSlot(1);
    EXPECT_EQ(FilterResult, (TCardinalArray{1, 5, 8}));
    EXPECT_TRUE(slotDown(1));
    EXPECT_EQ(FilterSlots[1].iCount, 3);
    EXPECT_EQ(grid().rowCount(), 3);

    clickSlot(3);
    EXPECT_EQ(FilterResult, (TCardinalArray{1, 3, 5, 8}));
    EXPECT_EQ(LineRecords[5].iShowBits, SlotMaskBit(1) | SlotMaskBit(3));
    EXPECT_EQ(LineRecords[5].iResultPos, 2);

    // The line selected before the click is handed to the re-selection message.
    clickRow(grid(), 2);
    pump();
    host.window.filterMessages.clear();
    clickSlot(1);
    EXPECT_FALSE(slotDown(1));
    EXPECT_EQ(FilterResult, (TCardinalArray{3, 5}));
    EXPECT_EQ(FilterSlots[1].iCount, 0);
    EXPECT_EQ(grid().rowCount(), 2);
    pump();
    ASSERT_EQ(host.window.filterMessages.size(), 1u);
    EXPECT_EQ(host.window.filterMessages[0], (std::pair<std::uintptr_t, std::intptr_t>{4, 5}));
}

// A slot whose definition changed is taken out and applied again: the result follows the new
// pattern, the result grid stays on its line where the new list holds it and the slots are
// saved; nothing happens with the result panel hidden or without a pattern.
TEST_F(FilterWindowTest, ReappliedSlotTakesItsNewPatternAndKeepsTheCurrentLine)
{
    load(kTenLines);
    setSlot(1, "error");
    setSlot(3, "warn");
    clickSlot(1);
    clickSlot(3);
    ASSERT_EQ(FilterResult, (TCardinalArray{1, 3, 5, 8}));
    grid().setCurrentRow(2); // line 5

    setSlot(1, "seven");
    control->ReapplyFilterSlot(1);
    pump();
    EXPECT_EQ(FilterResult, (TCardinalArray{3, 5, 7}));
    EXPECT_TRUE(slotDown(1));
    EXPECT_EQ(FilterSlots[1].iCount, 1);
    EXPECT_EQ(LineRecords[1].iShowBits, 0u);
    EXPECT_EQ(grid().currentRow(), 1);
    EXPECT_EQ(host.configurationSaves, 1);

    // Line 7 leaves the list, so row 0 is selected rather than a row number of the old list.
    grid().setCurrentRow(2);
    setSlot(1, "zero");
    control->ReapplyFilterSlot(1);
    pump();
    EXPECT_EQ(FilterResult, (TCardinalArray{0, 3, 5}));
    EXPECT_EQ(grid().currentRow(), 0);

    host.panelShown = false;
    setSlot(1, "nine");
    control->ReapplyFilterSlot(1);
    host.panelShown = true;
    setSlot(1, "");
    control->ReapplyFilterSlot(1);
    EXPECT_EQ(FilterResult, (TCardinalArray{0, 3, 5}));
    EXPECT_EQ(host.configurationSaves, 2);
}

TEST_F(FilterWindowTest, SlotWithoutHitIsReleasedWithRedBorderAndMessage)
{
    load(kTenLines);
    setSlot(12, "absent");
    ScriptedMsgDialog dialog;
    dialog.answer(1);
    clickSlot(12);
    ASSERT_EQ(dialog.questions().size(), 1u);
    EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral("FilterNo : 12 no matches!"));
    EXPECT_EQ(dialog.questions()[0].Title, QStringLiteral("Corvana64"));
    EXPECT_FALSE(slotDown(12));
    EXPECT_FALSE(FilterSlots[12].bActive);
    EXPECT_EQ(host.slotButtons[11]->ButtonMain()->bmBorderLineColor(), SlotBorderNoHit);
}

TEST_F(FilterWindowTest, SlotWithoutPatternOrDisabledIsReleasedSilently)
{
    load(kTenLines);
    ScriptedMsgDialog dialog; // no answers: any question fails the test
    clickSlot(2);
    setSlot(4, "error");
    FilterSlots[4].bEnabled = false;
    clickSlot(4);
    EXPECT_FALSE(slotDown(2));
    EXPECT_FALSE(slotDown(4));
    EXPECT_TRUE(FilterResult.empty());
}

TEST_F(FilterWindowTest, NoSlotClickGetsIntoARunningScan)
{
    load(kTenLines);
    setSlot(1, "error");
    setSlot(2, "two");
    clickSlot(1);
    // While the removal's wait window shows, a click on slot 2 arrives.
    struct ClickOnShow : QObject
    {
        TMyColorButton *target;
        bool clicked = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Show && !clicked) {
                clicked = true;
                QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
            }
            return false;
        }
    } filter;
    filter.target = host.slotButtons[1];
    Wait_Form->installEventFilter(&filter);
    clickSlot(1);
    Wait_Form->removeEventFilter(&filter);
    EXPECT_TRUE(filter.clicked);
    EXPECT_FALSE(slotDown(2));
    EXPECT_EQ(FilterSlots[2].iCount, 0);
    EXPECT_TRUE(FilterResult.empty());
}

TEST_F(FilterWindowTest, ScanProgressMovesTheGaugeWhileTheMainWindowTakesNoInput)
{
    load(kTenLines);
    ShowWaitForm(0, &host.window);
    ASSERT_TRUE(Wait_Form->isVisible());
    Wait_Form->Wait_Gauge->setMaximum(10);
    control->Control().progress(5, 10);
    EXPECT_EQ(Wait_Form->Wait_Gauge->value(), 5);
    EXPECT_FALSE(host.window.isEnabled());
    HideWaitForm();
    EXPECT_TRUE(host.window.isEnabled());
}

TEST_F(FilterWindowTest, StatusBarShowsCurrentRowLengthFileAndLamps)
{
    load(kTenLines);
    FilterResult_Form->UpdateFilterResultStatus();
    EXPECT_EQ(FilterResult_Form->FilterLine_Panel->text(), QStringLiteral("0 / 0"));
    EXPECT_EQ(FilterResult_Form->Len_Panel->text(), QStringLiteral("0"));
    EXPECT_EQ(FilterResult_Form->File_Panel->text(), QStringLiteral("0"));
    for (int n = 1; n <= FilterSlotCount; ++n)
        EXPECT_FALSE(FilterResult_Form->FilterFilterStatus_Frame->LampLit(n)) << n;

    setSlot(1, "error");
    setSlot(3, "warn");
    clickSlot(1);
    clickSlot(3);
    FilterSlots[3].bEnabled = false; // matched, but a disabled slot lights no lamp
    clickRow(grid(), 2);             // line 5: "five error warn"
    EXPECT_EQ(FilterResult_Form->FilterLine_Panel->text(), QStringLiteral("3 / 4"));
    EXPECT_EQ(FilterResult_Form->Len_Panel->text(), QStringLiteral("15"));
    EXPECT_EQ(FilterResult_Form->File_Panel->text(), QStringLiteral("0"));
    EXPECT_TRUE(FilterResult_Form->FilterFilterStatus_Frame->LampLit(1));
    EXPECT_FALSE(FilterResult_Form->FilterFilterStatus_Frame->LampLit(3));
    EXPECT_TRUE(host.shownFromFilter);
    EXPECT_TRUE(host.filterIsSource);

    // The arrow key moves the row and the status follows.
    QTest::keyClick(&grid(), Qt::Key_Down);
    EXPECT_EQ(FilterResult_Form->FilterLine_Panel->text(), QStringLiteral("4 / 4"));
}

TEST_F(FilterWindowTest, LampsStandSideBySideAndTakeTheSlotColoursWhenLit)
{
    load(kTenLines);
    TFilterStatus_Frame &frame = *FilterResult_Form->FilterFilterStatus_Frame;
    EXPECT_EQ(frame.size(), QSize(225, 14));
    for (int n : {1, 15}) {
        QLabel *lamp = frame.Lamp(n);
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->objectName(), QStringLiteral("FltStatPanel_%1").arg(n));
        EXPECT_EQ(lamp->geometry(), QRect(15 * (n - 1), 0, 15, 14));
        EXPECT_EQ(lamp->text(), QString::asprintf("%02d", n));
        EXPECT_EQ(lamp->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
    }
    FilterSlots[4].BkgndColor = 0x0000FF; // red as COLORREF
    FilterSlots[4].FontColor = 0xFFFFFF;
    TStringObject record;
    record.iMatchBits = SlotMaskBit(4);
    UpdateFilterStatusPanels(&frame, record, false);
    EXPECT_TRUE(frame.LampLit(4));
    EXPECT_EQ(frame.Lamp(4)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(frame.Lamp(4)->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    UpdateFilterStatusPanels(&frame, record, true);
    EXPECT_FALSE(frame.LampLit(4));
    EXPECT_EQ(frame.Lamp(4)->palette().color(QPalette::WindowText), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(FilterWindowTest, SlotBarCanStandInTheResultWindow)
{
    load(kTenLines);
    FilterResult_Form->HoldToolPanel(host.toolPanel);
    EXPECT_EQ(host.toolPanel->parentWidget(), FilterResult_Form.data());
    EXPECT_LT(host.toolPanel->y(), FilterResult_Form->Main_Panel->y() + 1);
    FilterResult_Form->HoldToolPanel(nullptr);
    EXPECT_EQ(FilterResult_Form->layout()->indexOf(host.toolPanel), -1);
}

TEST(StatusFields, LineNumbersGroupWithTheLocaleSeparator)
{
    EXPECT_EQ(LineStatusText(1233, 1234567, QLocale(QLocale::German)), QStringLiteral("1.234 / 1.234.567"));
    EXPECT_EQ(LineStatusText(1233, 1234567, QLocale(QLocale::English)), QStringLiteral("1,234 / 1,234,567"));
    EXPECT_EQ(LineStatusText(-1, 5, QLocale(QLocale::English)), QStringLiteral("0 / 5"));
}

TEST(FilterRowLook, PriorityOfSlotContextSelectionAndMark)
{
    TFilterSlots table;
    for (int n = 1; n <= FilterSlotCount; ++n) {
        table[n].BkgndColor = platform::ColorRef(0x100 + n);
        table[n].FontColor = platform::ColorRef(0x200 + n);
    }
    table[3].bActive = table[3].bFixed = true;
    table[7].bActive = true;
    TMainSettings settings;
    settings.AfterColor = 0xA1;
    settings.AfterFontColor = 0xA2;
    settings.BeforeColor = 0xB1;
    settings.BeforeFontColor = 0xB2;
    const std::uint32_t s3s7 = SlotMaskBit(3) | SlotMaskBit(7);
    struct Case
    {
        const char *what;
        bool highlight;
        TFilterRowState state;
        TFilterRowLook expected;
    };
    const platform::ColorRef bg = platform::ColorRef(settings.MainBkgndColor);
    const platform::ColorRef fg = platform::ColorRef(settings.MainFontColor);
    const std::vector<Case> cases = {
        {"lowest slot", true, {s3s7, false, false, false}, {0x103, 0x203, false}},
        {"search mode: the applied slot", true, {s3s7, true, false, false}, {0x107, 0x207, false}},
        {"search mode: only frozen, lowest all the same", true, {SlotMaskBit(3), true, false, false}, {0x103, 0x203, false}},
        {"highlight off", false, {s3s7, false, false, false}, {bg, fg, false}},
        {"context after", true, {ContextAfterMaskBit, false, false, false}, {0xA1, 0xA2, false}},
        {"context before", true, {ContextBeforeMaskBit, false, false, false}, {0xB1, 0xB2, false}},
        {"focused", true, {s3s7, false, true, true},
         {platform::ColorRef(settings.MainSelBackColor), platform::ColorRef(settings.MainSelForeColor), false}},
        {"selected, no focus", true, {s3s7, false, true, false}, {0xEAEAEA, 0x000080, true}},
        {"marked context line", true, {ContextBeforeMaskBit | AreaMarkMaskBit, false, false, false}, {0x202020, 0xFFFF00, false}},
    };
    for (const Case &c : cases) {
        settings.FltHighlight = c.highlight;
        EXPECT_EQ(FilterRowLook(settings, table, c.state), c.expected) << c.what;
    }
}

TEST_F(FilterWindowTest, RowsArePaintedInTheirSlotColours)
{
    load(kTenLines);
    setSlot(2, "error");
    FilterSlots[2].BkgndColor = 0x00FF00; // green as COLORREF
    clickSlot(2);
    grid().setCurrentRow(0);
    grid().resize(400, 200);
    const QImage image = grid().viewport()->grab().toImage();
    // The colour most of the row's visible pixels have: its background, whatever font and glyphs
    // the text is drawn with and wherever they end.
    const QRect row1 = grid().rowRect(1).intersected(image.rect());
    ASSERT_FALSE(row1.isEmpty());
    std::map<QRgb, int> counts;
    for (int y = row1.top(); y <= row1.bottom(); ++y)
        for (int x = row1.left(); x <= row1.right(); ++x)
            ++counts[image.pixel(x, y)];
    const auto mostCommon = std::max_element(counts.begin(), counts.end(),
                                             [](const auto &a, const auto &b) { return a.second < b.second; });
    EXPECT_EQ(QColor(mostCommon->first), QColor(0, 255, 0));
}

TEST_F(FilterWindowTest, TwoF10PressesHandTheRowsToAreaProcessing)
{
    load(kTenLines);
    setSlot(1, "e"); // every line with an e
    clickSlot(1);
    ASSERT_GE(FilterResult.size(), 5u);
    grid().setFocus();
    grid().setCurrentRow(4);
    key(Qt::Key_F10);
    EXPECT_EQ(FilterResult_Form->MarkStartRow, 4);
    EXPECT_TRUE(LineRecords[FilterResult[4]].iShowBits & AreaMarkMaskBit);
    EXPECT_TRUE(FilterResult_Form->Mark_Panel->text().isEmpty());
    grid().setCurrentRow(1);
    key(Qt::Key_F10);
    ASSERT_EQ(host.areas.size(), 1u);
    EXPECT_EQ(host.areas[0].first, 1);
    EXPECT_EQ(host.areas[0].last, 4);
    EXPECT_EQ(host.areas[0].markPanel, QStringLiteral("4"));
    EXPECT_EQ(FilterResult_Form->MarkStartRow, -1);
    EXPECT_EQ(FilterResult_Form->MarkEndRow, -1);
    EXPECT_EQ(FilterResult_Form->Mark_Panel->text(), QStringLiteral("0"));
    for (const TStringObject &record : LineRecords)
        EXPECT_FALSE(record.iShowBits & AreaMarkMaskBit);

    // Twice on one row: a one-row area. Esc drops a half-made mark.
    key(Qt::Key_F10);
    key(Qt::Key_F10);
    ASSERT_EQ(host.areas.size(), 2u);
    EXPECT_EQ(host.areas[1].first, host.areas[1].last);
    key(Qt::Key_F10);
    key(Qt::Key_Escape);
    EXPECT_EQ(FilterResult_Form->MarkStartRow, -1);
    EXPECT_EQ(host.areas.size(), 2u);
    EXPECT_FALSE(LineRecords[FilterResult[1]].iShowBits & AreaMarkMaskBit);
}

TEST_F(FilterWindowTest, KeysAndButtonsReachTheirCommands)
{
    load(kTenLines);
    setSlot(1, "error");
    clickSlot(1);
    grid().setFocus();
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(host.abortRequested);
    grid().setCurrentRow(1);
    QTest::mouseClick(FilterResult_Form->ClipbrdFilter_TB, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("five error warn"));

    // A double click as the system delivers it: press and release, then the double click.
    clickRow(grid(), 2);
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, grid().rowRect(2).center());
    EXPECT_EQ(host.mainGrid->currentRow(), 8);

    key(Qt::Key_F2);
    EXPECT_EQ(host.mainKeys, 0); // docked: F2 is the main window's own
    QTest::mouseClick(FilterResult_Form->Dock_TB, Qt::LeftButton);
    ASSERT_FALSE(FilterResult_Form->IsDocked());
    key(Qt::Key_F2);
    EXPECT_EQ(host.mainKeys, 1);
}

TEST_F(FilterWindowTest, DockingFloatingAndClosingKeepTheFloatingRectangle)
{
    load(kTenLines);
    EXPECT_TRUE(FilterResult_Form->IsDocked());
    EXPECT_EQ(host.pages->indexOf(FilterResult_Form), 0);
    EXPECT_TRUE(FilterResult_Form->Dock_TB->isChecked());
    EXPECT_TRUE(host.fltResultEnabled);
    EXPECT_EQ(FilterResult_Form->windowTitle(), QStringLiteral("[%1] Filter Result").arg(GetInstanceNo()));

    host.window.filterMessages.clear();
    QTest::mouseClick(FilterResult_Form->Dock_TB, Qt::LeftButton);
    EXPECT_FALSE(FilterResult_Form->IsDocked());
    EXPECT_FALSE(FilterResult_Form->Dock_TB->isChecked());
    EXPECT_EQ(host.pages->count(), 0);
    EXPECT_FALSE(host.fltResultEnabled);
    EXPECT_TRUE(FilterResult_Form->isVisible());
    pump();
    ASSERT_FALSE(host.window.filterMessages.empty());
    EXPECT_EQ(host.window.filterMessages.back().first, 1u);

    FilterResult_Form->setGeometry(120, 130, 500, 300);
    FilterResult_Form->close(); // a floating window docks instead of closing
    EXPECT_TRUE(FilterResult_Form->IsDocked());
    EXPECT_TRUE(FilterResult_Form->Dock_TB->isChecked());
    EXPECT_EQ(FilterResult_Form->FloatBounds, (std::array<std::int32_t, 4>{120, 130, 620, 430}));

    QTest::mouseClick(FilterResult_Form->Dock_TB, Qt::LeftButton);
    ASSERT_FALSE(FilterResult_Form->IsDocked());
    EXPECT_EQ(FilterResult_Form->geometry(), QRect(120, 130, 500, 300));
}

TEST_F(FilterWindowTest, ContextLinesComeWithTheToolAndLeaveWithIt)
{
    load(kTenLines);
    setSlot(1, "error");
    clickSlot(1);
    QTest::mouseClick(FilterResult_Form->PlusLines_TB, Qt::LeftButton);
    ASSERT_TRUE(AddLines_Form->isVisible());
    AddLines_Form->Before_SpinEdit->setFocus();
    QTest::keyClick(AddLines_Form->Before_SpinEdit, Qt::Key_Up);
    AddLines_Form->After_SpinEdit->setFocus();
    QTest::keyClick(AddLines_Form->After_SpinEdit, Qt::Key_Up);
    EXPECT_EQ(IniSettings.BeforeLines, 1);
    EXPECT_EQ(IniSettings.AfterLines, 1);

    clickRow(grid(), 1); // line 5
    QTest::mouseClick(AddLines_Form->OK_Button, Qt::LeftButton);
    EXPECT_EQ(FilterResult, (TCardinalArray{0, 1, 2, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(FilterResult_Form->HasContextLines);
    EXPECT_EQ(grid().rowCount(), 9);
    EXPECT_EQ(grid().currentRow(), 4);
    EXPECT_TRUE(LineRecords[4].iShowBits & ContextBeforeMaskBit);
    EXPECT_TRUE(LineRecords[6].iShowBits & ContextAfterMaskBit);

    // The button stays down while context lines show.
    QTest::mouseClick(FilterResult_Form->PlusLines_TB, Qt::LeftButton);
    EXPECT_TRUE(FilterResult_Form->PlusLines_TB->isChecked());

    QTest::mouseClick(AddLines_Form->Cancel_Button, Qt::LeftButton);
    EXPECT_FALSE(AddLines_Form->isVisible());
    EXPECT_EQ(FilterResult, (TCardinalArray{1, 5, 8}));
    EXPECT_FALSE(FilterResult_Form->HasContextLines);
    EXPECT_FALSE(FilterResult_Form->PlusLines_TB->isChecked());
    EXPECT_EQ(grid().currentRow(), 1);
}

TEST_F(FilterWindowTest, AddLinesOnAnEmptyListDoesNotStayDown)
{
    load(kTenLines);
    QTest::mouseClick(FilterResult_Form->PlusLines_TB, Qt::LeftButton);
    EXPECT_FALSE(FilterResult_Form->PlusLines_TB->isChecked());
    EXPECT_FALSE(AddLines_Form->isVisible());
}

TEST_F(FilterWindowTest, SearchResultModeNarrowsAndFreezes)
{
    load(kTenLines);
    // With nothing listed the mode does not switch on.
    QTest::mouseClick(host.searchButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(host.searchButton->ButtonSub()->bpDown());

    setSlot(1, "error");
    setSlot(3, "warn");
    setSlot(4, "eight");
    clickSlot(1);
    QTest::mouseClick(host.searchButton, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(host.searchButton->ButtonSub()->bpDown());
    EXPECT_TRUE(FilterSlots[1].bFixed);
    EXPECT_EQ(host.slotButtons[0]->ButtonMain()->bmBorderLineColor(), SlotBorderFrozen);

    clickSlot(3);
    EXPECT_EQ(SearchResult, (TCardinalArray{5}));
    EXPECT_EQ(grid().rowCount(), 1);
    clickSlot(1); // frozen: stays down
    EXPECT_TRUE(slotDown(1));
    clickSlot(4); // a second non-frozen slot pushes the first out
    EXPECT_EQ(SearchResult, (TCardinalArray{8}));
    EXPECT_FALSE(slotDown(3));

    QTest::mouseClick(host.searchButton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(host.searchButton->ButtonSub()->bpDown());
    EXPECT_EQ(FilterResult, (TCardinalArray{1, 5, 8}));
    EXPECT_TRUE(SearchResult.empty());
    EXPECT_FALSE(slotDown(4));
    EXPECT_EQ(host.slotButtons[0]->ButtonMain()->bmBorderLineColor(), SlotBorderApplied);
    EXPECT_EQ(grid().rowCount(), 3);
}

TEST_F(FilterWindowTest, RightClickJumpsToTheSlotsNextMatch)
{
    load(kTenLines);
    setSlot(1, "error");
    setSlot(2, "nine");
    host.mainGrid->setCurrentRow(0);
    clickSlot(1, Qt::RightButton);
    EXPECT_EQ(host.mainGrid->currentRow(), 1);
    clickSlot(1, Qt::RightButton);
    EXPECT_EQ(host.mainGrid->currentRow(), 5);
    clickSlot(1, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(host.mainGrid->currentRow(), 1);
    EXPECT_FALSE(slotDown(1)); // a right click does not apply

    // The only match is the start row itself: the selection stays, with the message.
    host.mainGrid->setCurrentRow(9);
    ScriptedMsgDialog dialog;
    dialog.answer(1);
    clickSlot(2, Qt::RightButton);
    EXPECT_EQ(host.mainGrid->currentRow(), 9);
    ASSERT_EQ(dialog.questions().size(), 1u);
    EXPECT_EQ(dialog.questions()[0].Text, QStringLiteral(">>> not found <<<"));
}
