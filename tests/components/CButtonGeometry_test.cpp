#include "components/colorbuttongeometry.h"

#include <QPainter>

#include <gtest/gtest.h>

using platform::rgb;

namespace {

constexpr TColor kA = rgb(255, 0, 0);
constexpr TColor kB = rgb(0, 0, 255);
constexpr TColor kBorder = rgb(0, 0, 0);
constexpr TColor kMarker = rgb(0, 255, 0);
const TRect kClient{0, 0, 75, 24};

QImage render(const DrawPlan &plan, QSize size = {75, 24})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(platform::toQColor(kMarker));
    QPainter painter(&image);
    PaintPlan(painter, plan);
    return image;
}

TColor pixel(const QImage &image, int x, int y)
{
    return platform::fromQColor(image.pixelColor(x, y));
}

std::vector<LineOp> lines(const DrawPlan &plan)
{
    std::vector<LineOp> out;
    for (const DrawOp &op : plan)
        if (const auto *line = std::get_if<LineOp>(&op))
            out.push_back(*line);
    return out;
}

ColorButtonShape variable(ColorButtonSide left, ColorButtonSide right, int edge, int width = 1)
{
    ColorButtonShape shape;
    shape.Shape = bsVariable;
    shape.Edge = edge;
    shape.BevelWidth = width;
    shape.Sides = {left, right};
    return shape;
}

} // namespace

TEST(CButtonGeometry, OutlinesOfTheFixedShapes)
{
    ColorButtonShape shape;
    EXPECT_EQ(ColorButtonOutline(shape, kClient), (RegionShape{RegionShape::Rect, kClient, 0, {}}));

    shape.Shape = bsPolyButton;
    shape.Edge = 10;
    const std::vector<QPoint> chamfered{{0, 13}, {0, 10}, {10, 0}, {65, 0}, {75, 10}, {75, 13}, {64, 24}, {11, 24}};
    EXPECT_EQ(ColorButtonOutline(shape, kClient).points, chamfered);

    shape.Shape = bsRoundRect;
    EXPECT_EQ(ColorButtonOutline(shape, kClient), (RegionShape{RegionShape::RoundRect, kClient, 10, {}}));
    shape.Shape = bsRound;
    EXPECT_EQ(ColorButtonOutline(shape, kClient).kind, RegionShape::Ellipse);
}

TEST(CButtonGeometry, SideFormOutlinePoints)
{
    struct Case
    {
        ColorButtonSide side;
        std::vector<QPoint> left;
        std::vector<QPoint> right;
    };
    // Client 75 x 24, edge 8, middle 12.
    const Case cases[] = {
        {{fdRect, fdClosed, fdConvex}, {{0, 24}, {0, 0}}, {{75, 0}, {75, 24}}},
        {{fdRect, fdOpen, fdConcave}, {{0, 24}, {0, 0}}, {{75, 0}, {75, 24}}},
        {{fdTriangle, fdClosed, fdConvex}, {{8, 24}, {0, 12}, {8, 0}}, {{67, 0}, {75, 12}, {67, 24}}},
        {{fdTriangle, fdClosed, fdConcave}, {{0, 24}, {8, 12}, {0, 0}}, {{75, 0}, {67, 12}, {75, 24}}},
        {{fdDiagonal, fdOpen, fdConvex}, {{8, 24}, {0, 0}}, {{75, 0}, {67, 24}}},
        {{fdDiagonal, fdClosed, fdConcave}, {{0, 24}, {8, 0}}, {{67, 0}, {75, 24}}},
    };
    for (const Case &c : cases) {
        std::vector<QPoint> expected = c.left;
        expected.insert(expected.end(), c.right.begin(), c.right.end());
        EXPECT_EQ(SideFormOutline({c.side, c.side}, kClient, 8), expected) << c.side.Form << "/" << c.side.Style;
    }
}

TEST(CButtonGeometry, StraightEndsFaceTheWholeRectangle)
{
    const QRegion rect = ShapeRegion({RegionShape::Rect, kClient, 0, {}});
    const ColorButtonSide closedRect{fdRect, fdClosed, fdConvex};
    EXPECT_EQ(ShapeRegion(ColorButtonOutline(variable(closedRect, closedRect, 10), kClient)), rect);
    // Pointed and slanted ends without depth are straight.
    for (const auto form : {fdTriangle, fdDiagonal})
        for (const auto style : {fdConvex, fdConcave}) {
            const ColorButtonSide side{form, fdClosed, style};
            EXPECT_EQ(ShapeRegion(ColorButtonOutline(variable(side, side, 0), kClient)), rect)
                << form << "/" << style;
        }
}

TEST(CButtonGeometry, PolyButtonBandsFollowTheChamfers)
{
    ColorButtonShape shape;
    shape.Shape = bsPolyButton;
    shape.Edge = 10;
    ColorButtonBands bands(shape, kClient);
    bands.DrawBands(kA, kB, 1, false);
    // Right and Bottom are lowered by one: 74 and 23.
    const std::vector<LineOp> band0{
        {{0, 13}, {0, 10}, kA},   {{0, 10}, {10, 0}, kA},   {{10, 0}, {64, 0}, kA},   {{64, 0}, {74, 10}, kA},
        {{74, 10}, {74, 13}, kB}, {{74, 13}, {64, 23}, kB}, {{64, 23}, {10, 23}, kB}, {{10, 23}, {0, 13}, kB},
    };
    EXPECT_EQ(lines(bands.Plan()), band0);
    EXPECT_EQ(bands.BandCounter(), 1);

    // The next band has inset 1: odd, so each chamfer gets its second line.
    bands.DrawBands(kA, kB, 1, false);
    const std::vector<LineOp> all = lines(bands.Plan());
    ASSERT_EQ(all.size(), 8u + 12u);
    EXPECT_EQ(all[8], (LineOp{{1, 13}, {1, 10}, kA}));
    EXPECT_EQ(all[10], (LineOp{{2, 10}, {11, 1}, kA}));
    EXPECT_EQ(all[19], (LineOp{{11, 22}, {1, 12}, kB}));
    EXPECT_EQ(bands.BandCounter(), 2);
}

TEST(CButtonGeometry, BorderBandsPushTheBevelInwards)
{
    for (const int border : {0, 3}) {
        ColorButtonShape shape;
        const QImage image = render(ColorButtonBody(shape, kClient, kBorder, border, kB, kA));
        SCOPED_TRACE(border);
        for (int x = 0; x < border; ++x)
            EXPECT_EQ(pixel(image, x, 12), kBorder);
        // Without a fill the bevel's first colour (A, here colour 2) lies on the left and top.
        EXPECT_EQ(pixel(image, border, 12), kA);
        EXPECT_EQ(pixel(image, 30, border), kA);
        EXPECT_EQ(pixel(image, 74 - border, 12), kB);
        EXPECT_EQ(pixel(image, 30, 23 - border), kB);
        EXPECT_EQ(pixel(image, border + 1, 12), kMarker);
    }
    ColorButtonShape noBevel;
    noBevel.BevelWidth = 0;
    EXPECT_TRUE(ColorButtonBody(noBevel, kClient, kBorder, 0, kA, kB).empty());
}

TEST(CButtonGeometry, RoundShapesWidenTheirPens)
{
    const auto penWidths = [](TBevelShape s, int border, int bevel) {
        ColorButtonShape shape;
        shape.Shape = s;
        shape.BevelWidth = bevel;
        std::vector<int> widths;
        for (const DrawOp &op : ColorButtonBody(shape, kClient, kBorder, border, kA, kB)) {
            if (const auto *arc = std::get_if<ArcOp>(&op))
                widths.push_back(arc->penWidth);
            else if (const auto *outline = std::get_if<OutlineOp>(&op))
                widths.push_back(outline->penWidth);
        }
        return widths;
    };
    // Two arcs per band; from the second band on width 2, but only with more than two bands.
    EXPECT_EQ(penWidths(bsRound, 0, 3), (std::vector<int>{1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(penWidths(bsRound, 0, 2), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(penWidths(bsRoundRect, 1, 2), (std::vector<int>{3, 1, 3}));
}

TEST(CButtonGeometry, FilledBandsStepFromColourAToB)
{
    ColorButtonShape shape;
    shape.BevelWidth = 3;
    shape.Fill = true;
    ColorButtonBands bands(shape, kClient);
    bands.DrawBands(rgb(0, 0, 0), rgb(90, 90, 90), 3, false);
    const std::vector<LineOp> all = lines(bands.Plan());
    ASSERT_EQ(all.size(), 12u);
    // Each band has one colour all round: step k + 1 of three.
    EXPECT_EQ(all[0].color, rgb(30, 30, 30));
    EXPECT_EQ(all[3].color, rgb(30, 30, 30));
    EXPECT_EQ(all[11].color, rgb(90, 90, 90));
}

TEST(CButtonGeometry, ClosedStraightEndsBandLikeARectangle)
{
    const ColorButtonSide closedRect{fdRect, fdClosed, fdConvex};
    for (const auto shape : {variable(closedRect, closedRect, 10), ColorButtonShape{}}) {
        SCOPED_TRACE(shape.Shape);
        const QImage image = render(ColorButtonBody(shape, kClient, kBorder, 0, kB, kA));
        for (int y = 1; y < 23; ++y) {
            EXPECT_EQ(pixel(image, 0, y), kA);
            EXPECT_EQ(pixel(image, 74, y), kB);
        }
        for (int x = 1; x < 74; ++x) {
            EXPECT_EQ(pixel(image, x, 0), kA);
            EXPECT_EQ(pixel(image, x, 23), kB);
        }
    }
}

TEST(CButtonGeometry, OpenEndsDrawNoVerticalEdge)
{
    for (const auto form : {fdRect, fdTriangle, fdDiagonal})
        for (const auto style : {fdConvex, fdConcave}) {
            const ColorButtonSide open{form, fdOpen, style};
            for (int k = 0; k < 3; ++k)
                for (const SideFormLine &line : SideFormBand({open, open}, {0, 0, 74, 23}, 8, 3, k, k))
                    for (std::size_t n = 1; n < line.points.size(); ++n)
                        EXPECT_EQ(line.points[n - 1].y(), line.points[n].y())
                            << form << "/" << style << " band " << k;
        }
}

TEST(CButtonGeometry, PointedClosedEndsAlternateByBandParity)
{
    const ColorButtonSide pointed{fdTriangle, fdClosed, fdConvex};
    const TRect pass{0, 0, 74, 23};
    // Band 0: x0 = 8, Qb one left of it; band 1 (inset 1): x0 = 7, Qt one right of it.
    const auto band0 = SideFormBand({pointed, pointed}, pass, 8, 2, 0, 0);
    EXPECT_EQ(band0[0], (SideFormLine{{{7, 23}, {0, 11}}, false}));
    EXPECT_EQ(band0[1], (SideFormLine{{{0, 11}, {8, 0}, {8, 0}}, false}));
    EXPECT_EQ(band0[3], (SideFormLine{{{66, 0}, {66, 0}, {74, 11}}, false}));
    EXPECT_EQ(band0[4], (SideFormLine{{{73, 11}, {66, 23}, {66, 23}}, true}));

    const auto band1 = SideFormBand({pointed, pointed}, pass, 8, 2, 1, 1);
    EXPECT_EQ(band1[0], (SideFormLine{{{7, 22}, {1, 11}}, false}));
    EXPECT_EQ(band1[1], (SideFormLine{{{1, 11}, {8, 1}, {8, 1}}, false}));
    // Qr = 74 - 8 + 1 = 67, one left for an odd band.
    EXPECT_EQ(band1[3], (SideFormLine{{{66, 1}, {66, 1}, {73, 11}}, false}));
}
