#include "components/CFrames.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace cframes;

namespace {

constexpr TColor kParent = 0x00FF00;

TColor step(int n, int k, TColor a, TColor b)
{
    std::int32_t r, g, bl;
    ColorAtStep(n, k, a, b, r, g, bl);
    return platform::rgb(r, g, bl);
}

// A green parent with a 185 x 41 frame at (10, 10).
struct FrameFixture
{
    FrameFixture()
    {
        panel.resize(220, 80);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, platform::toQColor(kParent));
        panel.setPalette(palette);
        panel.setAutoFillBackground(true);
        frame = new TColorFrames(&panel);
        frame->move(10, 10);
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
        // Away from the frame, wherever an earlier test left the mouse.
        moveTo({205, 70});
    }
    TColor at(int x, int y) { return platform::fromQColor(frame->grab().toImage().pixelColor(x, y)); }
    // The mouse as a user moves it, in panel coordinates.
    void moveTo(QPoint p)
    {
        QCursor::setPos(panel.mapToGlobal(p));
        QTest::mouseMove(&panel, p);
    }
    QWidget panel;
    TColorFrames *frame;
};

} // namespace

TEST(ColorFramesPlan, BandPassesPerFillKind)
{
    const BandLook none{bfNone, 0, 1, 2};
    struct Case { TBevelShape shape; std::int32_t border; BandLook outer, distance, inner; std::vector<BandCall> calls; };
    const std::vector<Case> cases = {
        {bsRect, 0, {bfUnsymm, 12, 0x808080, 0xFFFFFF}, none, none, {{0x808080, 0xFFFFFF, 12, bfUnsymm, false}}},
        {bsRect, 0, {bfSymm, 5, 1, 2}, none, none, {{1, 2, 3, bfSymm, false}, {2, 1, 2, bfSymm, false}}},
        {bsRect, 0, {bfNone, 4, 1, 2}, none, none, {{2, 1, 4, bfNone, false}}},
        {bsPolyBevel, 0, {bfNone, 4, 1, 2}, none, none, {{1, 2, 2, bfNone, false}, {2, 1, 2, bfNone, false}}},
        {bsRect, 2, {bfUnsymm, 1, 1, 2}, {bfNone, 4, 5, 6}, {bfUnsymm, 2, 7, 8},
         {{9, 9, 2, bfNone, true}, {1, 2, 1, bfUnsymm, false}, {5, 5, 3, bfNone, false}, {7, 8, 2, bfUnsymm, false}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BandCalls(c.shape, c.border, 9, c.outer, c.distance, c.inner), c.calls) << c.shape;
}

TEST(ColorFramesPlan, InsetsCountTheBandsAndTheBorderLine)
{
    EXPECT_EQ(BandInset(12, 0, 0, 0), 12);
    EXPECT_EQ(BandInset(12, 0, 0, 2), 14);
    EXPECT_EQ(BandInset(-3, 2, -1, 1), 3);
    const auto inner = InnerShape(bsRect, {0, 0, 100, 50}, 10, 14);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->rect, (TRect{14, 14, 86, 36}));
    const auto poly = InnerShape(bsPolyButton, {0, 0, 100, 50}, 10, 4);
    ASSERT_TRUE(poly);
    EXPECT_EQ(poly->points.front(), QPoint(4, 50 - 10 - 1 - 2));
    EXPECT_EQ(poly->points[2], QPoint(10 + 2, 4));
    EXPECT_FALSE(OutlineShape(bsVariable, {0, 0, 100, 50}, 10));
}

TEST(ColorFrames, DefaultsPaintAPlainGradientInwardsOnGrey)
{
    FrameFixture f;
    EXPECT_EQ(f.at(0, 20), step(12, 1, 0x808080, 0xFFFFFF));
    EXPECT_EQ(f.at(5, 20), step(12, 6, 0x808080, 0xFFFFFF));
    EXPECT_EQ(f.at(11, 20), step(12, 12, 0x808080, 0xFFFFFF));
    EXPECT_EQ(f.at(12, 20), 0xC0C0C0u);
    EXPECT_EQ(f.at(90, 20), 0xC0C0C0u);
    EXPECT_EQ(f.frame->contentsMargins(), QMargins(12, 12, 12, 12));
}

TEST(ColorFrames, ABorderLineLiesOutsideTheBandsAndIsNotPaintedOver)
{
    FrameFixture f;
    f.frame->BevelMain()->SetbmBorderLineWidth(2);
    f.frame->BevelMain()->SetbmBorderLineColor(0x0000FF);
    QTest::qWait(20);
    EXPECT_EQ(f.at(0, 20), 0x0000FFu);
    EXPECT_EQ(f.at(1, 20), 0x0000FFu);
    EXPECT_EQ(f.at(2, 20), step(12, 1, 0x808080, 0xFFFFFF));
    EXPECT_EQ(f.at(13, 20), step(12, 12, 0x808080, 0xFFFFFF)) << "the innermost band keeps its colour";
    EXPECT_EQ(f.at(14, 20), 0xC0C0C0u);
    EXPECT_EQ(f.frame->contentsMargins(), QMargins(14, 14, 14, 14));
}

TEST(ColorFrames, OuterHoverColoursAndOuterLightEffectExcludeEachOther)
{
    TColorFrames frame;
    frame.BevelOuterAction()->SetacOn(true);
    frame.BevelOuterLightEffect()->SetleOn(true);
    EXPECT_FALSE(frame.BevelOuterAction()->acOn());
    frame.BevelOuterAction()->SetacOn(true);
    EXPECT_FALSE(frame.BevelOuterLightEffect()->leOn());
}

TEST(ColorFrames, HoverColoursComeAndGoWithTheMouseAndTheFrameStaysPainted)
{
    FrameFixture f;
    auto *child = new QWidget(f.frame);
    child->setGeometry(40, 12, 40, 15);
    child->show();
    f.frame->BevelOuterAction()->SetacOn(true);
    f.frame->BevelOuterAction()->SetacColor1(0x000080);
    f.frame->BevelOuterAction()->SetacColor2(0x0000FF);
    QSignalSpy entered(f.frame, &TColorFrames::entered);
    QSignalSpy left(f.frame, &TOwnControl::mouseLeft);
    f.moveTo({20, 30});
    EXPECT_TRUE(f.frame->HoverActive());
    EXPECT_EQ(f.frame->OuterColor1(), 0x000080u);
    EXPECT_EQ(f.at(0, 20), step(12, 1, 0x000080, 0x0000FF));
    f.moveTo({60, 28}); // onto the child, inside the outline
    EXPECT_TRUE(f.frame->HoverActive());
    f.moveTo({205, 70});
    EXPECT_FALSE(f.frame->HoverActive());
    EXPECT_EQ(f.frame->OuterColor1(), 0x808080u);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
    // A second leave in a row, as a child control's leave brings one, leaves the frame drawn.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(f.frame, &leave);
    f.frame->update();
    QTest::qWait(20);
    EXPECT_EQ(f.at(0, 20), step(12, 1, 0x808080, 0xFFFFFF));
    EXPECT_EQ(f.at(90, 20), 0xC0C0C0u);
}

TEST(ColorFrames, WithEverySwitchOffTheMouseChangesNoColourButStillNotifies)
{
    FrameFixture f;
    f.frame->BevelOuterClick()->SetbcOn(true);
    f.frame->BevelOuterClick()->SetbcColor1(0x0000FF);
    QSignalSpy entered(f.frame, &TOwnControl::mouseEntered);
    QSignalSpy left(f.frame, &TOwnControl::mouseLeft);
    f.moveTo({20, 30});
    EXPECT_FALSE(f.frame->HoverActive());
    EXPECT_EQ(f.at(0, 20), step(12, 1, 0x808080, 0xFFFFFF));
    f.moveTo({205, 70});
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(f.at(0, 20), step(12, 1, 0x808080, 0xFFFFFF));
}

TEST(ColorFrames, LightColoursAndTheRestingLook)
{
    FrameFixture f;
    f.frame->WMLightColor(0x3366CC, 2);
    EXPECT_EQ(f.frame->BackgroundColor(), 0x3366CCu);
    QTest::qWait(20);
    EXPECT_EQ(f.at(90, 20), 0x3366CCu);
    f.frame->WMLightColor(0x112233, 1);
    EXPECT_EQ(f.frame->OuterColor2(), 0x112233u);
    f.frame->WMActionColor(true);
    EXPECT_EQ(f.frame->OuterColor1(), f.frame->BevelOuterAction()->acColor1());

    f.frame->BkgndLightEffect()->SetleOn(true);
    f.moveTo({20, 30});
    ASSERT_TRUE(f.frame->HoverActive());
    // Sent as the window system delivers it: after QTest's double click, later tests in the same
    // process saw no enter events.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(20, 20), QPointF(f.frame->mapToGlobal(QPoint(20, 20))),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.frame, &doubleClick);
    const THLSColor grey = RGBToHLS(0xC0C0C0);
    EXPECT_EQ(f.frame->BackgroundColor(), HLSToRGB(grey.H, std::uint8_t(std::min(grey.L + 60, 240)), grey.S));
}

TEST(ColorFrames, FormAlignFillsTheParentAndShapesIt)
{
    QWidget window;
    window.resize(200, 120);
    auto *frame = new TColorFrames(&window);
    frame->BevelMain()->SetbmShape(bsRound);
    frame->SetFormAlign(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(frame->geometry(), window.rect());
    EXPECT_EQ(window.mask(), ShapeRegion(*OutlineShape(bsRound, {0, 0, 200, 120}, 10)));
    window.resize(300, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->geometry(), window.rect());
    EXPECT_EQ(window.mask(), ShapeRegion(*OutlineShape(bsRound, {0, 0, 300, 150}, 10)));
    EXPECT_FALSE(window.mask().contains(QPoint(1, 1)));
}

TEST(ColorFrames, AsTheShapedFaceOfABorderlessWindowItDragsTheWindow)
{
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(200, 200, 240, 100);
    auto *frame = new TColorFrames(&window);
    frame->SetFormAlign(true);
    frame->SetHitTest(htForm);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint before = window.pos();
    QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(45, 25), QPointF(frame->mapToGlobal(QPoint(45, 25))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &move);
    QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(45, 25));
    // Offscreen has no window manager: the window follows by hand.
    EXPECT_EQ(window.pos(), before + QPoint(40, 20));
    EXPECT_EQ(frame->geometry(), window.rect());
}
