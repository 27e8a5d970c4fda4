#include "components/BevelLabel.h"

#include "onparent.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace bevellabel;
using namespace testsupport;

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
