#include "support/screenshot.h"
#include "viewer/hexframe/fr_HexGrid.h"
#include "viewer/hexframe/fr_bingrid.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace pagelyn;

namespace {

// A host window that keeps every message the frame sends and may answer inside it.
class RecordingHost : public QObject
{
public:
    std::vector<HexGridNotice> got;
    std::function<void(const HexGridNotice &)> answer;
    bool event(QEvent *event) override
    {
        const HexGridNotice *notice = HexGridNoticeOf(event);
        if (!notice)
            return QObject::event(event);
        got.push_back(*notice);
        if (answer)
            answer(*notice);
        return true;
    }
    std::vector<HexGridNotice> take() { return std::exchange(got, {}); }
};

} // namespace

namespace pagelyn {
void PrintTo(const HexGridNotice &n, std::ostream *os)
{
    *os << "{" << n.code << ", " << n.argument << ", " << n.value << ", " << n.middle << ", " << n.prefix << "}";
}
} // namespace pagelyn

namespace {

const HexGridNotice kQuery{hexgridcode::StructuredMark, 0, 0};
HexGridNotice selected(std::int64_t offset) { return {hexgridcode::Offset, 0, offset}; }

// C3 81 and then 38 counting bytes, 16 a row, every host switch on, shown and set up.
QByteArray sampleHex()
{
    QByteArray hex = "C381";
    for (int i = 0; i < 38; ++i)
        hex += QByteArray::number(0x10 + i, 16).toUpper();
    return hex;
}

struct FrameFixture
{
    explicit FrameFixture(THexGrid_Frame *existing = nullptr)
        : frame(existing ? *existing : own)
    {
        frame.resize(560, 300);
        frame.HexText = sampleHex();
        frame.NotifyWnd = &host;
        frame.NotifyOn = true;
        frame.ShowMarks = true;
        frame.RangeMarking = true;
        frame.AsciiColumn = true;
        frame.BytesPerRow = 16;
        frame.Setup();
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        host.take();
    }
    CellGrid &grid() { return *frame.HexGrid(); }
    TQvBinGrid &bits() { return *frame.BinGrid_Frame1()->QvBinGrid1; }
    void click(int col, std::int64_t row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid().viewport(), button, {}, grid().CellRect(col, row).center());
    }
    // A pixel left of the cell's text, clear of its lines.
    static TColor backgroundOf(CellGrid &grid, int col, std::int64_t row)
    {
        const QRect r = grid.CellRect(col, row);
        return platform::fromQColor(grid.viewport()->grab().toImage().pixelColor(r.left() + 2, r.center().y()));
    }
    TColor background(int col, std::int64_t row) { return backgroundOf(grid(), col, row); }
    void command(const HexGridNotice &notice) { frame.HandleCommand(notice); }

    RecordingHost host;
    THexGrid_Frame own;
    THexGrid_Frame &frame;
};

} // namespace

TEST(PagelynHexGridFrame, ClickAndKeysTellTheHostTheByteThenQuery)
{
    FrameFixture f;
    f.click(4, 2);
    EXPECT_EQ(f.host.take(), (std::vector<HexGridNotice>{selected(19), kQuery}));
    EXPECT_EQ(f.frame.Hex_StatusBar()->PanelText(1), " 21");
    EXPECT_EQ(f.frame.Hex_StatusBar()->PanelText(3), " 033");
    EXPECT_EQ(f.frame.Hex_StatusBar()->PanelText(5), " 0010.0001");

    QTest::keyClick(&f.grid(), Qt::Key_Right);
    EXPECT_EQ(f.host.take(), (std::vector<HexGridNotice>{selected(20), kQuery}));
    f.grid().SetCell(16, 1);
    EXPECT_TRUE(f.host.take().empty()) << "a move by code is not the user's selection";
    QTest::keyClick(&f.grid(), Qt::Key_Right);
    EXPECT_EQ(f.grid().Col(), 1) << "right on the last byte goes on to the next row";
    EXPECT_EQ(f.grid().Row(), 2);
    EXPECT_EQ(f.host.take(), (std::vector<HexGridNotice>{selected(16), kQuery}));

    QWheelEvent wheel(f.grid().CellRect(3, 2).center(), f.grid().mapToGlobal(QPoint(10, 40)), {}, {0, -120},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.grid().viewport(), &wheel);
    EXPECT_TRUE(f.host.take().empty()) << "the wheel tells the host only when it rests";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.host.got.empty(); }, 5000));
    EXPECT_EQ(f.host.take(), (std::vector<HexGridNotice>{selected(32), kQuery}));

    f.click(17, 2);
    EXPECT_EQ(f.grid().Col(), 1) << "the ASCII column is never the cursor's";
    f.frame.NotifyOn = false;
    f.host.take();
    f.click(2, 2);
    EXPECT_TRUE(f.host.take().empty());
}

TEST(PagelynHexGridFrame, HostCommandsMoveMarkAndSwitchStructuredMarking)
{
    FrameFixture f;
    f.host.answer = [&](const HexGridNotice &n) {
        if (n.code == hexgridcode::StructuredMark)
            f.command({hexgridcode::StructuredMark, 0, 1});
    };
    f.command({hexgridcode::Offset, 1, 18});
    EXPECT_EQ(f.host.take(), (std::vector<HexGridNotice>{kQuery})) << "asked before it moves";
    EXPECT_EQ(f.frame.CursorOffset(), 18);
    f.command(MarkNotice({10, 3, 2, 0}));
    EXPECT_EQ(f.frame.Hex_StatusBar()->PanelText(9), " 00010");
    const std::vector<TColor> expected = {0xFFFFFF, clSkyBlue, clSkyBlue, clMoneyGreen, clMoneyGreen, clMoneyGreen,
                                          0xB9B9FF, 0xB9B9FF, 0xB9B9FF, 0xB9B9FF, 0xB9B9FF, 0xFFFFFF};
    std::vector<TColor> shown;
    for (int col = 2; col <= 13; ++col)
        shown.push_back(f.background(col, 2));
    EXPECT_EQ(shown, expected);

    f.command({hexgridcode::StructuredMark, 0, 0});
    f.command(MarkNotice({3, 0, 0, hexgridnotify::RangeYellowFlag}));
    EXPECT_EQ(f.background(3, 2), TColor(0x00CCCC));
    EXPECT_EQ(f.background(6, 2), TColor(0xFFFFFF));

    f.command({hexgridcode::Offset, 1, 400});
    EXPECT_EQ(f.grid().Row(), 1) << "past the last row the cursor goes to row 1";
    EXPECT_EQ(f.background(2, 1), TColor(0xFFFFFF)) << "and byte 1 is not marked";
}

TEST(PagelynHexGridFrame, AnswersInsideANotificationNeverLoop)
{
    FrameFixture f;
    // A host that goes to each byte it is told of and answers every query with a move.
    f.host.answer = [&](const HexGridNotice &n) {
        if (n.code == hexgridcode::Offset)
            f.command({hexgridcode::Offset, 1, n.value + 1});
        if (n.code == hexgridcode::StructuredMark)
            f.command({hexgridcode::Offset, 1, 5});
    };
    f.click(3, 1);
    const auto got = f.host.take();
    EXPECT_EQ(std::count(got.begin(), got.end(), selected(2)), 1);
    EXPECT_LT(got.size(), 8u);
    EXPECT_EQ(f.frame.CursorOffset(), 5);
}

TEST(PagelynHexGridFrame, HostFreeingTheFrameInsideANotificationStopsIt)
{
    auto *frame = new THexGrid_Frame;
    QPointer<THexGrid_Frame> alive(frame);
    FrameFixture f(frame);
    f.host.answer = [&](const HexGridNotice &n) {
        if (n.code == hexgridcode::Offset)
            delete alive.data();
    };
    QTest::mouseClick(frame->HexGrid()->viewport(), Qt::LeftButton, {}, frame->HexGrid()->CellRect(2, 1).center());
    EXPECT_FALSE(alive);
    EXPECT_EQ(f.host.take(), (std::vector<HexGridNotice>{selected(1)})) << "nothing after the frame is gone";
}

TEST(PagelynHexGridFrame, RightClickRangeIsCopiedAndOffWithoutRangeMarking)
{
    FrameFixture f;
    f.click(3, 1, Qt::RightButton);
    f.click(2, 2, Qt::RightButton);
    EXPECT_EQ(f.background(5, 1), TColor(0x000080));
    EXPECT_EQ(f.frame.Hex_StatusBar()->PanelText(9), " 00016");
    QTest::mouseClick(f.frame.Copy_TB(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(sampleHex().mid(4, 32)));

    f.click(2, 1);
    f.frame.RangeMarking = false;
    f.click(4, 1, Qt::RightButton);
    f.click(6, 1, Qt::RightButton);
    EXPECT_EQ(f.background(5, 1), TColor(0xFFFFFF)) << "no range without range marking";
    EXPECT_EQ(f.frame.Marks().RangeLength, 16) << "nor a new length";
}

TEST(PagelynHexGridFrame, RowWidthAndTheAsciiColumnAreToldToTheHost)
{
    THexGrid_Frame frame;
    frame.HexText = "ABC";
    frame.BytesPerRow = 12;
    frame.Setup();
    EXPECT_EQ(frame.HexText, "0ABC");
    EXPECT_TRUE(frame.Dec_TB()->isChecked()) << "12 counts as 10";
    EXPECT_EQ(frame.HexGrid()->ColCount(), 11);
    frame.HexText.clear();
    frame.Setup();
    EXPECT_EQ(frame.HexGrid()->RowCount(), 1) << "no bytes, no rows";
    EXPECT_EQ(frame.Hex_StatusBar()->PanelText(1), "");
    frame.ShowBitView();
    EXPECT_EQ(frame.BinGrid_Frame1()->QvBinGrid1->Value(), "00");

    FrameFixture f;
    f.click(4, 2); // byte 19
    f.host.take();
    QTest::mouseClick(f.frame.Dec_TB(), Qt::LeftButton);
    EXPECT_EQ(f.grid().ColCount(), 12);
    EXPECT_EQ(f.frame.CursorOffset(), 19) << "the cursor stays on its byte";
    QTest::mouseClick(f.frame.Ascii_TB(), Qt::LeftButton);
    EXPECT_EQ(f.grid().ColCount(), 11);
    EXPECT_EQ(f.host.take(),
              (std::vector<HexGridNotice>{{hexgridcode::RowWidth, 0, 10}, {hexgridcode::RowWidth, 0, 10}}));
}

TEST(PagelynHexGridFrame, ShowBinarySwapsInTheBitViewThatFollowsTheMark)
{
    FrameFixture f;
    f.host.answer = [&](const HexGridNotice &n) {
        if (n.code == hexgridcode::BitRange)
            f.command({hexgridcode::BitRange, 6, 4});
    };
    f.command({hexgridcode::Offset, 1, 0});
    f.command(MarkNotice({2, 0, 0, 0}));
    f.host.take();
    QTest::mouseClick(f.frame.Bin_TB(), Qt::LeftButton);
    TBinGrid_Frame &view = *f.frame.BinGrid_Frame1();
    EXPECT_TRUE(f.frame.BitViewShown());
    EXPECT_TRUE(f.grid().isHidden());
    EXPECT_EQ(f.frame.Tool_Bar()->height(), 0);
    EXPECT_FALSE(f.frame.Dec_TB()->isEnabled());
    EXPECT_EQ(f.host.take(), (std::vector<HexGridNotice>{{hexgridcode::BitRange, 0, 0}})) << "asks for the bits";
    EXPECT_EQ(view.Selection_Edit->text(), "0111") << "bits 6-7 of C3 and 0-1 of 81, little endian";
    EXPECT_EQ(FrameFixture::backgroundOf(f.bits(), 2, 1), TColor(0xB9B9FF)) << "bit 6 of byte 0";
    EXPECT_EQ(FrameFixture::backgroundOf(f.bits(), 3, 1), TColor(0xF0FBFF)) << "bit 5 is not in the field";
    EXPECT_EQ(FrameFixture::backgroundOf(f.bits(), 8, 2), TColor(0xB9B9FF)) << "bit 1 of byte 1";

    QTest::mouseClick(view.Big_TB, Qt::LeftButton);
    EXPECT_EQ(view.Selection_Edit->text(), "1101");
    QTest::mouseClick(view.StreamMode_TB, Qt::LeftButton);
    EXPECT_TRUE(view.Big_TB->isChecked()) << "a stream reads big endian";
    EXPECT_EQ(view.Selection_Edit->text(), "1110") << "columns 6-7 of C3 and 0-1 of 81";
    QTest::mouseClick(view.Little_TB, Qt::LeftButton);
    EXPECT_EQ(view.Selection_Edit->text(), "1011");
    QTest::mouseClick(view.ByteMode_TB, Qt::LeftButton);
    EXPECT_EQ(view.Selection_Edit->text(), "0111");

    view.Byte_SpinEdit->setValue(2);
    EXPECT_EQ(f.bits().RowCount(), 1 + 20);
    EXPECT_EQ(FrameFixture::backgroundOf(f.bits(), 16, 1), TColor(0xB9B9FF)) << "byte 1 now right of byte 0";
    EXPECT_EQ(view.Selection_Edit->text(), "0111");
    SaveScreenshot(f.frame, "pagelyn_hexframe_bitview");
}

TEST(PagelynHexGridFrame, ShowHexAndLongBitRangesReturnToTheBytes)
{
    FrameFixture f;
    f.command({hexgridcode::Offset, 1, 21});
    f.command(MarkNotice({4, 0, 0, 0}));
    QTest::mouseClick(f.frame.Bin_TB(), Qt::LeftButton);
    f.host.take();
    QTest::mouseClick(f.frame.BinGrid_Frame1()->HexGrid_TB, Qt::LeftButton);
    EXPECT_FALSE(f.frame.BitViewShown());
    EXPECT_FALSE(f.grid().isHidden());
    EXPECT_EQ(f.frame.Tool_Bar()->height(), 29);
    EXPECT_EQ(f.host.take(), (std::vector<HexGridNotice>{kQuery, selected(21), kQuery}));

    QTest::mouseClick(f.frame.Bin_TB(), Qt::LeftButton);
    f.command({hexgridcode::BitRange, 0, 12});
    EXPECT_EQ(f.frame.BinGrid_Frame1()->Selection_Edit->text(), "0100.0010.0011") << "bytes 21 and 22 (23 24), little endian";
    f.command({hexgridcode::BitRange, 0, 300});
    EXPECT_FALSE(f.frame.BitViewShown()) << "300 bits are shown in the byte view";
    EXPECT_EQ(f.frame.CursorOffset(), 21);

    QTest::mouseClick(f.frame.Bin_TB(), Qt::LeftButton);
    f.command(MarkNotice({4, 0, 0, hexgridnotify::RangeGreyFlag}));
    EXPECT_EQ(f.bits().BinGridSelCount(), 0) << "a grey mark clears the bits";
}

TEST(PagelynBitGrid, SelectionFieldTextAndKeys)
{
    EXPECT_EQ(*SelectionFieldText("110101"), "11.0101");
    EXPECT_EQ(*SelectionFieldText("11010110"), "1101.0110");
    EXPECT_EQ(*SelectionFieldText(""), "");
    EXPECT_FALSE(SelectionFieldText(QByteArray(300, '1')));
    EXPECT_TRUE(SelectionFieldText(QByteArray(255, '1')));

    TBinGrid_Frame view(nullptr);
    view.resize(300, 300);
    view.QvBinGrid1->SetValue("3C1G");
    EXPECT_EQ(view.QvBinGrid1->Value(), "3C1");
    view.QvBinGrid1->SetBinGridSelStart(2);
    view.QvBinGrid1->SetBinGridSelCount(4);
    view.ShowSelection();
    EXPECT_EQ(view.Selection_Edit->text(), "1111");
    view.QvBinGrid1->SetValue("3C" + QByteArray(80, 'F'));
    view.QvBinGrid1->SetBinGridSelCount(300);
    view.ShowSelection();
    EXPECT_EQ(view.Selection_Edit->text(), "1111") << "300 bits leave the text";
    view.QvBinGrid1->SetBinGridSelCount(400);
    view.ShowSelection();
    EXPECT_EQ(view.Selection_Edit->text(), "") << "a field beyond the data has no value";
    view.QvBinGrid1->SetBinGridSelCount(4);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    TQvBinGrid &grid = *view.QvBinGrid1;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(9, 1).center());
    EXPECT_EQ(grid.Col(), 8) << "a click on the hex digits puts the cursor on the last bit";
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 8);
    QTest::keyClick(&grid, Qt::Key_End);
    EXPECT_EQ(grid.Col(), 8);
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(grid.BinGridSelCount(), 0);

    grid.SetBinGridSelPos(20);
    grid.SetBinGridSelCount(3);
    view.ShowSelection();
    EXPECT_EQ(grid.TopRow(), 20) << "the row above the field's comes to the top";
    EXPECT_EQ(grid.Row(), 21);
}

TEST(PagelynHexGridFrame, Screenshots)
{
    FrameFixture f;
    f.host.answer = [&](const HexGridNotice &n) {
        if (n.code == hexgridcode::StructuredMark)
            f.command({hexgridcode::StructuredMark, 0, 1});
    };
    f.command({hexgridcode::Offset, 1, 17});
    f.command(MarkNotice({10, 3, 2, 0}));
    SaveScreenshot(f.frame, "pagelyn_hexframe_structured_mark");
    f.host.answer = nullptr;
    f.command({hexgridcode::StructuredMark, 0, 0});
    f.frame.ShowMarks = false;
    f.click(3, 3, Qt::RightButton);
    f.click(8, 3, Qt::RightButton);
    QTest::mouseClick(f.frame.Dec_TB(), Qt::LeftButton);
    SaveScreenshot(f.frame, "pagelyn_hexframe_dec_range");
}
