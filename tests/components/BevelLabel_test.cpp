#include "components/BevelLabel.h"
#include "components/CanvasPanelEx.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace bevellabel;

namespace {

constexpr TColor kParent = 0x00FF00; // green: no default of the label uses it

// A green parent with the control at (10, 10).
template <class Control>
struct OnParent
{
    explicit OnParent(QSize size = {60, 30})
    {
        panel.resize(120, 80);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, platform::toQColor(kParent));
        panel.setPalette(palette);
        panel.setAutoFillBackground(true);
        control = new Control(&panel);
        control->setGeometry(QRect(QPoint(10, 10), size));
    }
    void show()
    {
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    // A pixel of the control, in its own coordinates.
    TColor at(int x, int y) { return platform::fromQColor(panel.grab().toImage().pixelColor(10 + x, 10 + y)); }
    QWidget panel;
    Control *control;
};

} // namespace

TEST(CaptionLayout, LinePositionsByAlignment)
{
    const TRect r{3, 3, 67, 27}; // W 64, H 24
    struct XCase { TCaptionAlignment a; int x; };
    for (const XCase c : {XCase{caLeft, 3 + 2 + 4}, XCase{caRight, 67 + 2 - 20 - 4}, XCase{caCenter, 3 + 32 + 2 - 10},
                          XCase{caCustom, 3 + 2}}) {
        EXPECT_EQ(CaptionX(c.a, r, 2, 4, 20), c.x) << c.a;
    }
    struct YCase { TCaptionVertAlign a; int y; };
    for (const YCase c : {YCase{cvTop, 3 - 1 + 4}, YCase{cvBottom, 27 - 1 - 13 - 4}, YCase{cvMiddle, 3 + 12 - 1 - 6},
                          YCase{cvCustom, 3 - 1}}) {
        EXPECT_EQ(CaptionY(c.a, r, -1, 4, 13), c.y) << c.a;
    }
    // A right-aligned caption with bevel 2 and border 1 ends 3 pixels plus the offset left of the
    // inner rectangle's right edge.
    EXPECT_EQ(CaptionX(caRight, r, 5, 2 + 1, 20) + 20, r.Right + 5 - 3);
}

TEST(CaptionLayout, StackedCaptionStartsCentredOrAtTheTopAndNeverAboveTheControl)
{
    const TRect r{0, 0, 20, 100};
    EXPECT_EQ(StackedCaptionTop(false, r, 0, 40), 30);
    EXPECT_EQ(StackedCaptionTop(false, r, 5, 40), 35);
    EXPECT_EQ(StackedCaptionTop(true, r, 5, 40), 6);
    EXPECT_EQ(StackedCaptionTop(false, r, 0, 300), 0);
}

TEST(CaptionLayout, DisabledShadowedAndStackedPieces)
{
    TCaptionPropertyBase prop(cvTop);
    const QFontMetrics fm(QFont{});
    CaptionSpec spec{"Ab", &prop, {0, 0, 80, 30}, 0, false, 0x123456, false};
    auto pieces = CaptionPlan(spec, fm);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].color, 0xFFFFFFu);
    EXPECT_EQ(pieces[0].at, pieces[1].at + QPoint(1, 1));
    EXPECT_EQ(pieces[1].color, 0x808080u);

    prop.cpShadow()->SetspShadow(true);
    prop.cpShadow()->SetspDx(3);
    spec.enabled = true;
    pieces = CaptionPlan(spec, fm);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].at, pieces[1].at + QPoint(3, 1));
    EXPECT_EQ(pieces[1].color, 0x123456u);

    prop.SetcpStyle(cdHorizontal);
    spec.enabled = false;
    spec.text = QString::fromUtf8("A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"); // A, a-umlaut, euro, a face
    pieces = CaptionPlan(spec, fm);
    ASSERT_EQ(pieces.size(), 4u) << "no white copy when stacked, one piece a character";
    EXPECT_EQ(pieces[1].text, QString::fromUtf8("\xC3\xA4"));
    EXPECT_EQ(pieces[3].text, QString::fromUtf8("\xF0\x9F\x98\x80"));
    for (const CaptionPiece &p : pieces) {
        EXPECT_EQ(p.color, 0x808080u);
        EXPECT_EQ(p.at.x(), 40 - fm.horizontalAdvance(p.text) / 2) << "each centred on its own width";
    }
    EXPECT_EQ(pieces[1].at.y() - pieces[0].at.y(), fm.height());
}

TEST(CaptionLayout, ShadowChangesCountAsCaptionChanges)
{
    TCaptionPropertyBase prop(cvTop);
    int changes = 0;
    prop.OnChange = [&](PropertyObject *) { ++changes; };
    prop.cpShadow()->SetspColor(0x0000FF);
    prop.cpShadow()->SetspColor(0x0000FF);
    EXPECT_EQ(changes, 1);
}

TEST(BevelLabel, FrameWidthIsAtLeastOneAndMarginsCountBevelsOrFrame)
{
    TBevelLabel label;
    label.Label3DFrame()->SetfrWidth(0);
    EXPECT_EQ(label.Label3DFrame()->frWidth(), 1);
    label.LabelBevelOuter()->SetbpWidth(2);
    label.LabelBevelInner()->SetbpWidth(1);
    label.LabelBorder()->SetfpWidth(3);
    EXPECT_EQ(CaptionMargin(*label.LabelBevelOuter(), *label.LabelBevelInner(), *label.LabelBorder(),
                            *label.Label3DFrame()),
              6);
    label.Label3DFrame()->SetfrKind(fkGrad);
    label.Label3DFrame()->SetfrWidth(4);
    EXPECT_EQ(CaptionMargin(*label.LabelBevelOuter(), *label.LabelBevelInner(), *label.LabelBorder(),
                            *label.Label3DFrame()),
              7);
}

TEST(BevelLabel, PaintsFillBorderAndBevelsOnItsShapeOnly)
{
    OnParent<TBevelLabel> f;
    f.control->LabelFill()->SetfpColor1(0xC08040);
    f.control->LabelBorder()->SetfpWidth(1);
    f.control->LabelBorder()->SetfpColor(0x000000);
    f.control->LabelBevelOuter()->SetbpWidth(1); // lowered: white on top and left
    f.show();
    EXPECT_EQ(f.at(30, 15), 0xC08040u) << "the fill colour, not the control's colour";
    EXPECT_EQ(f.at(0, 15), 0x000001u) << "a black border is drawn in the nearest other colour";
    EXPECT_EQ(f.at(1, 15), 0xFFFFFFu);
    EXPECT_EQ(f.at(58, 15), 0x808080u) << "bottom and right of a lowered bevel";
    EXPECT_EQ(f.at(57, 15), 0xC08040u);

    f.control->LabelShape()->SetshShape(psEllipse);
    f.control->LabelFill()->SetfpKind(fkGrad);
    f.control->LabelFill()->SetfpStyle(gsHorizontal);
    f.control->LabelFill()->SetfpColor1(0x0000FF);
    f.control->LabelFill()->SetfpColor2(0xFF0000);
    QTest::qWait(20);
    EXPECT_EQ(f.at(1, 1), kParent) << "outside the ellipse";
    EXPECT_NE(f.at(30, 10), kParent);
    EXPECT_NE(f.at(3, 15), 0xFFFFFFu) << "no bevel on an ellipse";
}

TEST(BevelLabel, ClickedFromTheMouse)
{
    OnParent<TBevelLabel> f;
    f.show();
    QSignalSpy clicks(f.control, &TBevelLabel::clicked);
    QTest::mouseClick(f.control, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(clicks.count(), 1);
    f.control->SetCaption("x");
    f.control->setEnabled(false);
    const auto pieces = f.control->CaptionPieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].color, 0x808080u);
}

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
