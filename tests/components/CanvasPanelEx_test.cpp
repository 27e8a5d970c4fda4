#include "components/CanvasPanelEx.h"

#include "onparent.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace testsupport;
using namespace canvaspanelex;

TEST(CanvasPanel, FillAndCaptionRectsShrinkForTheBorder)
{
    const TRect client{0, 0, 100, 40};
    EXPECT_EQ(FillRegionRect(psRoundRect, 2, client), (TRect{1, 1, 99, 39}));
    EXPECT_EQ(FillRegionRect(psEllipse, 1, client), (TRect{1, 1, 99, 39}));
    EXPECT_EQ(FillRegionRect(psRect, 2, client), client);
    EXPECT_EQ(FillRegionRect(psEllipse, 0, client), client);
    EXPECT_EQ(CaptionRect(2, client), (TRect{2, 2, 98, 38}));
    EXPECT_EQ(CaptionRect(0, client), client);
}

TEST(CanvasPanel, LightEffectStaysOffAndLuminanceIsClamped)
{
    TCanvasPanelEx panel;
    panel.LightEffect()->SetleOn(true);
    EXPECT_FALSE(panel.LightEffect()->leOn());
    panel.LightEffect()->SetleLuminance(300);
    EXPECT_EQ(panel.LightEffect()->leLuminance(), 240);
    panel.LightEffect()->SetleLuminance(-5);
    EXPECT_EQ(panel.LightEffect()->leLuminance(), 0);
    EXPECT_EQ(panel.PanelMain()->bmBkgndColor(), 0x8000000Au);
    EXPECT_EQ(panel.CaptionProp()->cpVertAlign(), cvTop);
}

TEST(CanvasPanel, PaintsItsShapeAndClipsAPictureToIt)
{
    OnParent<TCanvasPanelEx> f({60, 40});
    f.control->PanelMain()->SetbmBkgndColor(0xC08040);
    f.control->PanelMain()->SetbmBorderLineWidth(2);
    f.control->PanelMain()->SetbmBorderLineColor(0x0000FF);
    f.control->BevelProp()->SetbpWidth(0);
    f.show();
    EXPECT_EQ(f.at(30, 20), 0xC08040u);
    EXPECT_EQ(f.at(0, 20), 0x0000FFu);
    EXPECT_EQ(f.control->contentsMargins(), QMargins(2, 2, 2, 2)) << "children lie inside the border";

    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(QColor(0x40, 0x40, 0x40));
    picture.setPixelColor(0, 199, Qt::white); // the transparent colour
    f.control->SetPicture(picture);
    f.control->ImageProp()->SetipImage(true);
    f.control->Shape()->SetshShape(psEllipse);
    QTest::qWait(20);
    EXPECT_EQ(f.at(30, 20), 0x404040u);
    EXPECT_EQ(f.at(1, 1), kParent) << "the picture is clipped to the ellipse";
    EXPECT_EQ(f.control->Picture().pixelColor(0, 199).alpha(), 0);
}

TEST(CanvasPanel, OneLeavePerVisitAndNoneOntoAChild)
{
    OnParent<TCanvasPanelEx> f({80, 50});
    auto *child = new QWidget(f.control);
    child->setGeometry(20, 10, 30, 30);
    f.show();
    QSignalSpy entered(f.control, &TOwnControl::mouseEntered);
    QSignalSpy left(f.control, &TOwnControl::mouseLeft);
    QTest::mouseMove(&f.panel, QPoint(15, 15));
    QTest::mouseMove(&f.panel, QPoint(40, 30)); // onto the child
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 0);
    QTest::mouseMove(&f.panel, QPoint(115, 75)); // out
    EXPECT_EQ(left.count(), 1);
    QTest::mouseMove(&f.panel, QPoint(116, 76));
    EXPECT_EQ(left.count(), 1);
}

TEST(CanvasPanel, AsACaptionBarItDragsItsBorderlessWindow)
{
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(200, 200, 300, 120);
    auto *bar = new TCanvasPanelEx(&window);
    bar->setGeometry(0, 0, 300, 24);
    bar->SetCaption("Corvana64 Player");
    bar->SetHitTest(htForm);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint before = window.pos();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(50, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(80, 30), QPointF(bar->mapToGlobal(QPoint(80, 30))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(80, 30));
    // Offscreen has no window manager: the window follows by hand.
    EXPECT_EQ(window.pos(), before + QPoint(30, 20));
}
