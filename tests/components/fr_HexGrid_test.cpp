#include "components/fr_HexGrid.h"

#include "platform/messages.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

using namespace hexgridnotify;

namespace {

// A host window that keeps every WM_HEXGRID_NOTIFY it receives.
class RecordingHost : public QObject
{
public:
    std::vector<Notify> received;
    bool event(QEvent *event) override
    {
        if (event->type() != platform::WindowMessageEvent::eventType())
            return QObject::event(event);
        const auto *m = static_cast<platform::WindowMessageEvent *>(event);
        if (m->message() == WM_HEXGRID_NOTIFY)
            received.push_back(Unpack(m->wParam(), m->lParam()));
        return true;
    }
    // What arrived since the last call.
    std::vector<Notify> take()
    {
        QCoreApplication::processEvents();
        return std::exchange(received, {});
    }
};

Notify report(std::int64_t offset) { return {CodeOffset, 0, 0, offset}; }
const Notify kMarkingOff{CodeMarking, 0, 0, 0};

// 40 counting bytes, 16 a row, with ASCII column, every host switch on, shown and set up.
struct FrameFixture
{
    explicit FrameFixture(QByteArray hex = {})
    {
        if (hex.isEmpty())
            for (int i = 0; i < 40; ++i)
                hex += QByteArray::number(0x30 + i, 16);
        frame.HexText = hex;
        frame.HostWindow = &host;
        frame.NotifyHost = true;
        frame.ShowValueRange = true;
        frame.MouseRange = true;
        frame.ShowAscii = true;
        frame.SetBytesPerRow(16);
        frame.Setup();
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        host.take();
    }
    CellGrid &grid() { return *frame.HexGrid(); }
    QPoint centre(int col, std::int64_t row) { return grid().CellRect(col, row).center(); }
    void click(int col, std::int64_t row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid().viewport(), button, {}, centre(col, row));
    }
    // A pixel on the top edge of the cell, above its text.
    TColor topOf(int col, std::int64_t row)
    {
        const QRect r = grid().CellRect(col, row);
        return platform::fromQColor(grid().viewport()->grab().toImage().pixelColor(r.left() + 2, r.top()));
    }
    void post(const Notify &m)
    {
        Post(&frame, m);
        QCoreApplication::processEvents();
    }
    RecordingHost host;
    THexGrid_Frame frame;
};

} // namespace

TEST(HexGridFrameState, RowCountsHaveAHeaderAndAPartlyFilledLastRow)
{
    struct Case { std::int64_t bytes; int perRow; std::int64_t rows; };
    for (const Case c : {Case{16, 16, 2}, Case{17, 16, 3}, Case{0, 16, 1}, Case{20, 10, 3}, Case{21, 10, 4},
                         Case{100LL << 30, 16, (100LL << 30) / 16 + 1}}) {
        EXPECT_EQ(THexGridFrameState::RowCountFor(c.bytes, c.perRow), c.rows) << c.bytes;
    }
}

TEST(HexGridFrameState, CellTexts)
{
    THexGridFrameState state;
    state.BytesPerRow = 16;
    const QByteArray hex = "7f1f207e41ab";
    struct Case { int col; std::int64_t row; const char *text; };
    for (const Case c : {Case{0, 0, ""}, Case{16, 0, "0F"}, Case{17, 0, ""}, Case{0, 3, "00000020"},
                         Case{6, 1, "AB"}, Case{7, 1, ""}, Case{17, 1, ".. ~A."}, Case{17, 2, ""}}) {
        EXPECT_EQ(state.CellText(hex, c.col, c.row, 17), c.text) << c.col << "," << c.row;
    }
    state.BytesPerRow = 10;
    EXPECT_EQ(state.CellText(hex, 10, 0, -1), "09");
    EXPECT_EQ(state.CellText(hex, 0, 3, -1), "00000020");
}

TEST(HexGridFrameState, StatusTextsDecodeTheSelectedByte)
{
    EXPECT_EQ(HexFrameStatusTexts("41", 0), (HexFrameStatus{" 41", " 065", " 0100.0001", " A", " 00000"}));
    EXPECT_EQ(HexFrameStatusTexts("0A", 70000), (HexFrameStatus{" 0A", " 010", " 0000.1010", " \n", " 70000"}));
    EXPECT_EQ(HexFrameStatusTexts("41", -7)[4], " 00000");
    EXPECT_EQ(HexFrameStatusTexts("", 5), HexFrameStatus{});
}

TEST(HexGridFrameState, ValueRangeIsPlacedByOffsetThenColouredByLength)
{
    THexGridFrameState state;
    state.BytesPerRow = 16;
    state.MarkRange(0, 0, 3);
    EXPECT_TRUE(state.InValueRange(0) && state.InValueRange(2) && !state.InValueRange(3)) << "before any 161";
    state.MarkRange(0, 0, 0);
    EXPECT_FALSE(state.InValueRange(0)) << "length 0 colours nothing";

    EXPECT_EQ(state.PlaceRange(37, 4), (GridCoord{6, 3}));
    state.MarkRange(RangeYellowFlag, 9, 2);
    EXPECT_TRUE(state.InValueRange(37) && state.InValueRange(38) && !state.InValueRange(39));
    EXPECT_EQ(state.RangeColor(), 0x00CCCCu);
    // Beyond the rows: the cursor goes to row 1 and no byte of the grid is coloured.
    EXPECT_EQ(state.PlaceRange(100, 4), (GridCoord{5, 1}));
    state.MarkRange(0, 0, 2);
    for (std::int64_t offset = 0; offset < 48; ++offset)
        EXPECT_FALSE(state.InValueRange(offset)) << offset;
    THexGridFrameState before;
    EXPECT_FALSE(before.PlaceRange(5, 4)) << "nothing before set-up";
}

TEST(HexGridFrameState, MarkingOnPlacesTheLastRangeAnewOnce)
{
    THexGridFrameState state;
    state.BytesPerRow = 16;
    state.MarkRange(0, 0, 4);
    state.PlaceRange(10, 4);
    EXPECT_TRUE(state.SetMarking(1));
    EXPECT_EQ(state.RangeEnd, 13);
    state.PlaceRange(20, 4);
    EXPECT_FALSE(state.SetMarking(1)) << "already on";
    EXPECT_EQ(state.RangeEnd, 13);
    state.SetMarking(0);
    EXPECT_FALSE(state.Marking);
}

TEST(HexGridFrameState, RangeColours)
{
    struct Case { std::uint16_t flags; TColor colour; };
    for (const Case c : {Case{0x8000 | 0x4000, 0xE0E0E0}, Case{0x4000 | 0x2000, 0xFFFFFF}, Case{0x2000, 0x00CCCC},
                         Case{0x0001, 0xB9B9FF}}) {
        THexGridFrameState state;
        state.MarkRange(c.flags, 0, 1);
        EXPECT_EQ(state.RangeColor(), c.colour) << c.flags;
    }
}

TEST(HexGridFrameState, MouseRangeRunsFromTheEarlierToTheLaterCell)
{
    THexGridFrameState state;
    state.BytesPerRow = 16;
    state.MouseRangeClick(5, 2); // offset 20
    EXPECT_LT(state.RangeLength, 0) << "shown as 0 until the range is complete";
    state.MouseRangeClick(9, 2); // offset 24
    EXPECT_EQ(state.RangeLength, 5);
    state.MouseRangeClick(12, 2); // after the end: the new end
    EXPECT_EQ(state.RangeLength, 8);
    state.MouseRangeClick(2, 1); // before the start: from there to the old start
    EXPECT_EQ(state.RangeLength, 20 - 1 + 1);
    EXPECT_TRUE(state.InMouseRange(2, 1) && state.InMouseRange(5, 2) && !state.InMouseRange(6, 2));
    EXPECT_EQ(state.CopyText(QByteArray(80, 'a')), QByteArray(40, 'a'));
    state.ClearMouseRange();
    state.RangeBase = 2;
    state.RangeEnd = 3;
    EXPECT_EQ(state.CopyText("0011223344"), "2233");
    state.RangeEnd = 1;
    EXPECT_EQ(state.CopyText("0011223344"), "");
}

TEST(HexGridNotify, PacksCodeArgumentAndAWholeLength)
{
    const Notify range{CodeRange, RangeGreyFlag, 0x1234, 70000};
    EXPECT_EQ(PackWParam(range) & 0xFFFFFFFFu, 0x800000A2u);
    EXPECT_EQ(Unpack(PackWParam(range), std::intptr_t(range.value)), range);
}

TEST(HexGridFrame, SetupPadsTheTextAndReportsMarkingOff)
{
    RecordingHost host;
    THexGrid_Frame frame;
    frame.HexText = "ABC";
    frame.HostWindow = &host;
    frame.NotifyHost = true;
    frame.SetBytesPerRow(12);
    frame.Setup();
    EXPECT_EQ(frame.HexText, "0ABC");
    EXPECT_EQ(frame.BytesPerRow(), 10) << "only 10 and 16";
    EXPECT_EQ(frame.HexGrid()->RowCount(), 2);
    EXPECT_EQ(host.take(), std::vector<Notify>{kMarkingOff});
    EXPECT_TRUE(frame.Dec_TB()->isChecked());
    EXPECT_FALSE(frame.Copy_TB()->isVisibleTo(&frame));
}

TEST(HexGridFrame, ALeftClickReportsTheByteThenMarkingOff)
{
    FrameFixture f;
    f.click(4, 2);
    EXPECT_EQ(f.host.take(), (std::vector<Notify>{report(19), kMarkingOff}));
    EXPECT_EQ(f.frame.Hex_StatusBar()->PanelText(1), " 43");
    EXPECT_EQ(f.frame.Hex_StatusBar()->PanelText(7), " C");
    EXPECT_TRUE(f.grid().hasFocus());
    f.click(17, 1); // the ASCII column is never current
    EXPECT_EQ(f.frame.CursorOffset(), 19);
}

TEST(HexGridFrame, TheWheelReportsAfterItStopsAndThenTheCellLeft)
{
    FrameFixture f;
    f.click(2, 1);
    f.host.take();
    QWheelEvent wheel(f.centre(2, 1), f.grid().viewport()->mapToGlobal(f.centre(2, 1)), {}, {0, -120},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.grid().viewport(), &wheel);
    EXPECT_EQ(f.frame.CursorOffset(), 17);
    EXPECT_TRUE(f.host.take().empty());
    QTest::qWait(250);
    EXPECT_EQ(f.host.take(), (std::vector<Notify>{report(17), kMarkingOff}));
    // Still pending: the next change reports the cell being left.
    f.frame.HexGrid()->SetRow(1);
    EXPECT_EQ(f.host.take(), (std::vector<Notify>{report(17), kMarkingOff}));
}

TEST(HexGridFrame, KeysWrapAtRowEndsAndReportNothing)
{
    FrameFixture f;
    f.click(16, 1);
    f.host.take();
    QTest::keyClick(f.grid().viewport(), Qt::Key_Right);
    EXPECT_EQ(f.frame.CursorOffset(), 16);
    QTest::keyClick(f.grid().viewport(), Qt::Key_Left);
    EXPECT_EQ(f.frame.CursorOffset(), 15);
    f.frame.HexGrid()->SetCell(1, 1);
    QTest::keyClick(f.grid().viewport(), Qt::Key_Left);
    EXPECT_EQ(f.frame.CursorOffset(), 0);
    f.frame.HexGrid()->SetCell(16, 3);
    QTest::keyClick(f.grid().viewport(), Qt::Key_Right);
    EXPECT_EQ(f.frame.CursorOffset(), 47) << "the last row stops the cursor";
    EXPECT_TRUE(f.host.take().empty());
}

TEST(HexGridFrame, SwitchingRowWidthKeepsTheCursorByte)
{
    FrameFixture f;
    f.frame.HexGrid()->SetCell(6, 3); // offset 37
    f.host.take();
    QTest::mouseClick(f.frame.Dec_TB(), Qt::LeftButton);
    EXPECT_EQ(f.frame.BytesPerRow(), 10);
    EXPECT_EQ(f.grid().Row(), 4);
    EXPECT_EQ(f.grid().Col(), 8);
    EXPECT_TRUE(f.frame.Dec_TB()->isChecked() && !f.frame.Hex_TB()->isChecked());
    QTest::mouseClick(f.frame.Dec_TB(), Qt::LeftButton);
    EXPECT_TRUE(f.frame.Dec_TB()->isChecked()) << "stays down";
    QTest::mouseClick(f.frame.Hex_TB(), Qt::LeftButton);
    EXPECT_EQ(f.frame.CursorOffset(), 37);
    const std::vector<Notify> got = f.host.take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), (Notify{CodeRowWidth, 0, 0, 16}));
    QTest::mouseClick(f.frame.Ascii_TB(), Qt::LeftButton);
    EXPECT_EQ(f.grid().ColCount(), 17);
    EXPECT_EQ(f.frame.CursorOffset(), 37);
}

TEST(HexGridFrame, HostMessagesMoveTheCursorAndColourTheRange)
{
    FrameFixture f;
    f.post({CodeOffset, 1, 0, 20});
    EXPECT_EQ(f.frame.CursorOffset(), 20);
    f.post({CodeRange, RangeYellowFlag, 0, 3});
    EXPECT_EQ(f.topOf(5, 2), 0x00CCCCu);
    EXPECT_EQ(f.topOf(7, 2), 0x00CCCCu);
    EXPECT_EQ(f.topOf(8, 2), 0xFFFFFFu);
    EXPECT_EQ(f.frame.Hex_StatusBar()->PanelText(9), " 00003");
    // Passed whole, a long range is not cut to its low 16 bits.
    f.frame.HandleCommand(CodeRange, 0, 0, 0, 65536 + 2, 0, 0);
    EXPECT_EQ(f.frame.State().RangeEnd, 20 + 65536 + 1);
    EXPECT_EQ(f.topOf(5, 3), 0xB9B9FFu);
    EXPECT_EQ(f.topOf(10, 3), 0xFFFFFFu) << "beyond the data";
}

TEST(HexGridFrame, ARangeQueuedBehindItsOffsetColoursFromThatOffset)
{
    FrameFixture f;
    Post(&f.frame, {CodeOffset, 1, 0, 33});
    Post(&f.frame, {CodeRange, 0, 0, 2});
    Post(&f.frame, {CodeOffset, 1, 0, 4});
    QCoreApplication::processEvents();
    EXPECT_EQ(f.frame.State().RangeBase, 4);
    EXPECT_EQ(f.frame.CursorOffset(), 4) << "the last request wins";
    f.post({CodeRange, 0, 0, 2});
    f.post({CodeOffset, 1, 0, 33});
    f.post({CodeRange, 0, 0, 2});
    EXPECT_EQ(f.frame.State().RangeEnd, 34);
    EXPECT_EQ(f.topOf(2, 3), 0xB9B9FFu);
    EXPECT_EQ(f.topOf(4, 3), 0xFFFFFFu);
}

TEST(HexGridFrame, RightClicksMarkAMouseRangeThatCopyTakes)
{
    FrameFixture f;
    f.click(3, 1, Qt::RightButton);
    f.click(6, 2, Qt::RightButton);
    EXPECT_EQ(f.frame.Hex_StatusBar()->PanelText(9), " 00020");
    EXPECT_EQ(f.topOf(4, 1), 0x000080u);
    QTest::mouseClick(f.frame.Copy_TB(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(f.frame.HexText.mid(4, 40)));
    f.click(2, 1); // a left click clears the mouse range
    EXPECT_EQ(f.topOf(4, 1), 0xFFFFFFu);
}

TEST(HexGridFrame, DelayWaitsWithoutBlockingAndEndsWhenItsGuardGoes)
{
    bool ran = false;
    QTimer::singleShot(10, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(Delay(60));
    EXPECT_GE(clock.elapsed(), 59);
    EXPECT_TRUE(ran) << "events ran during the wait";

    auto *guard = new QObject;
    QTimer::singleShot(10, [&] { delete guard; });
    clock.restart();
    EXPECT_FALSE(Delay(10000, guard));
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(HexGridFrame, AFrameFreedWhileGoingToAnOffsetIsNotTouchedAgain)
{
    RecordingHost host;
    auto *frame = new THexGrid_Frame;
    frame->HexText = QByteArray(64, '1');
    frame->HostWindow = &host;
    frame->SetBytesPerRow(16);
    frame->Setup();
    QTimer::singleShot(0, [&] { delete frame; });
    QPointer<THexGrid_Frame> watch(frame);
    frame->HandleCommand(CodeOffset, 1, 0, 0, 0, 0, 17);
    EXPECT_FALSE(watch);
}
