#include "components/gengraf.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

using platform::rgb;

namespace {

constexpr TColor kRed = rgb(255, 0, 0);
constexpr TColor kBlue = rgb(0, 0, 255);
constexpr TColor kMarker = rgb(0, 255, 0);

QImage render(const QSize &size, const std::function<void(QPainter &)> &draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(platform::toQColor(kMarker));
    QPainter painter(&image);
    draw(painter);
    return image;
}

TColor pixelAt(const QImage &image, int x, int y)
{
    return platform::fromQColor(image.pixelColor(x, y));
}

// Gradient corners are a step or two away from the end colours.
::testing::AssertionResult near(TColor actual, TColor expected, int tolerance = 12)
{
    const int dr = std::abs(platform::redOf(actual) - platform::redOf(expected));
    const int dg = std::abs(platform::greenOf(actual) - platform::greenOf(expected));
    const int db = std::abs(platform::blueOf(actual) - platform::blueOf(expected));
    if (dr <= tolerance && dg <= tolerance && db <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << "colour $" << actual << " is not near $" << expected;
}

} // namespace

TEST(GenGraf, HlsConversionsMatchKnownValues)
{
    EXPECT_EQ(HLSToRGB(160, 120, 0), rgb(127, 127, 127));
    EXPECT_EQ(HLSToRGB(80, 120, 240), rgb(0, 255, 0));
    EXPECT_EQ(HLSToRGB(0, 120, 240), rgb(255, 0, 0));

    struct Case { TColor color; THLSColor hls; };
    const Case cases[] = {
        {rgb(255, 0, 0), {0, 120, 240}},   {rgb(255, 255, 255), {160, 240, 0}}, {rgb(0, 0, 0), {160, 0, 0}},
        {rgb(0, 255, 0), {80, 120, 240}},  {rgb(0, 0, 255), {160, 120, 240}},
    };
    for (const Case &c : cases) {
        const THLSColor hls = RGBToHLS(c.color);
        EXPECT_EQ(hls, c.hls) << std::hex << c.color << " gave " << std::dec << int(hls.H) << "," << int(hls.L)
                              << "," << int(hls.S);
    }
}

TEST(GenGraf, HlsRoundTripStaysClose)
{
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                const THLSColor hls = RGBToHLS(rgb(r, g, b));
                ASSERT_TRUE(near(HLSToRGB(hls.H, hls.L, hls.S), rgb(r, g, b), 5));
            }
}

TEST(GenGraf, HlsAboveScaleIsClampedNotWrapped)
{
    EXPECT_EQ(HLSToRGB(0, 250, 0), rgb(255, 255, 255));
    EXPECT_EQ(HLSToRGB(80, 120, 255), HLSToRGB(80, 120, 240));
    EXPECT_EQ(HLSToRGB(0, 255, 100), rgb(255, 255, 255));
}

TEST(GenGraf, ColorStepsAndSplitting)
{
    float dR = 9, dG = 9, dB = 9;
    ColorStepDelta(0, kRed, kBlue, dR, dG, dB);
    EXPECT_EQ(dR, 0.0f);
    EXPECT_EQ(dG, 0.0f);
    EXPECT_EQ(dB, 0.0f);
    ColorStepDelta(255, kRed, kBlue, dR, dG, dB);
    EXPECT_FLOAT_EQ(dR, -1.0f);
    EXPECT_FLOAT_EQ(dB, 1.0f);

    for (int step : {0, 1, 100, 255}) {
        std::int32_t r1, g1, b1, r2, g2, b2;
        ColorAtStep(300, step, rgb(10, 20, 30), rgb(250, 200, 100), r1, g1, b1);
        ColorAtStep(255, step, rgb(10, 20, 30), rgb(250, 200, 100), r2, g2, b2);
        EXPECT_EQ(std::tie(r1, g1, b1), std::tie(r2, g2, b2)) << "step " << step;
    }
    std::int32_t r, g, b;
    ColorAtStep(3, 3, rgb(0, 0, 0), rgb(100, 200, 50), r, g, b);
    EXPECT_EQ(std::tie(r, g, b), std::make_tuple(99, 198, 48)); // integer steps fall short of colour 2
    ColorAtStep(0, 5, rgb(7, 8, 9), kBlue, r, g, b);
    EXPECT_EQ(std::tie(r, g, b), std::make_tuple(7, 8, 9));

    const TColor face = platform::systemColor(platform::SystemColor::BtnFace);
    ColorToRGBParts(face, r, g, b);
    const TColor resolved = platform::resolveColor(face);
    EXPECT_EQ(rgb(r, g, b), resolved);
}

TEST(GenGraf, GradientPlansHaveTheirBandCounts)
{
    const TRect rect{0, 0, 600, 300};
    for (TGradStyle style : {gsCornerTopLeft, gsCornerTopRight, gsCornerBottomRight, gsCornerBottomLeft,
                             gsDiagonalRising, gsDiagonalFalling, gsHorizontal, gsVertical})
        EXPECT_EQ(GradientPlan(rect, kRed, kBlue, style).size(), 256u) << "style " << style;
    EXPECT_EQ(GradientPlan(rect, kRed, kBlue, gsSymmetric).size(), 301u);
    // One line per border pixel and side; the lines that would start on the far edge have no length.
    EXPECT_EQ(GradientPlan(rect, kRed, kBlue, gsPyramid).size(), 2u * 600 + 2u * 300);
}

TEST(GenGraf, GradientPlansWithoutAreaAreEmpty)
{
    EXPECT_TRUE(GradientPlan({5, 5, 5, 30}, kRed, kBlue, gsSymmetric).empty());
    EXPECT_TRUE(GradientPlan({5, 5, 5, 5}, kRed, kBlue, gsPyramid).empty());
    EXPECT_TRUE(GradientPlan({0, 0, 50, 50}, kRed, kBlue, gs3D).empty());
    EXPECT_TRUE(FillRectByKindPlan({0, 0, 50, 50}, kRed, kBlue, gs3D, true).empty());
}

TEST(GenGraf, GradientPutsEachColourInItsCorner)
{
    const int w = 120, h = 60;
    struct Case { TGradStyle style; QPoint colour1; QPoint colour2; };
    const Case cases[] = {
        {gsCornerTopLeft, {w - 1, h - 1}, {0, 0}},   {gsCornerTopRight, {0, h - 1}, {w - 1, 0}},
        {gsCornerBottomRight, {0, 0}, {w - 1, h - 1}}, {gsCornerBottomLeft, {w - 1, 0}, {0, h - 1}},
        {gsDiagonalFalling, {0, 0}, {w - 1, h - 1}}, {gsDiagonalRising, {0, h - 1}, {w - 1, 0}},
        {gsHorizontal, {0, h / 2}, {w - 1, h / 2}},  {gsVertical, {w / 2, 0}, {w / 2, h - 1}},
        {gsPyramid, {0, 0}, {w - 1, h - 1}},         {gsSymmetric, {0, h / 2}, {w / 2, h / 2}},
    };
    for (const Case &c : cases) {
        const QImage image = render({w, h}, [&](QPainter &p) { GradientFillRect(p, {0, 0, w, h}, kRed, kBlue, c.style); });
        EXPECT_TRUE(near(pixelAt(image, c.colour1.x(), c.colour1.y()), kRed)) << "style " << c.style;
        EXPECT_TRUE(near(pixelAt(image, c.colour2.x(), c.colour2.y()), kBlue, 16)) << "style " << c.style;
    }
}

TEST(GenGraf, StraightGradientsStayInsideTheRectangle)
{
    // Wider than 255 pixels, the outer bands would reach past both edges.
    const TRect rect{10, 4, 560, 30};
    for (TGradStyle style : {gsHorizontal, gsVertical}) {
        for (const DrawOp &op : GradientPlan(rect, kRed, kBlue, style)) {
            const TRect band = std::get<FillRectOp>(op).rect;
            EXPECT_TRUE(rect.toQRect().contains(band.toQRect())) << "style " << style;
        }
        const QImage image = render({580, 40}, [&](QPainter &p) { GradientFillRect(p, rect, kRed, kBlue, style); });
        EXPECT_EQ(pixelAt(image, 9, 10), kMarker);
        EXPECT_EQ(pixelAt(image, 560, 10), kMarker);
        EXPECT_EQ(pixelAt(image, 100, 3), kMarker);
        EXPECT_EQ(pixelAt(image, 100, 30), kMarker);
        EXPECT_NE(pixelAt(image, 10, 4), kMarker);
        EXPECT_NE(pixelAt(image, 559, 29), kMarker);
    }
}

TEST(GenGraf, SymmetricFillSplitsIntoMirroredHalves)
{
    // R = 11 is odd: the halves overlap by one pixel.
    const TRect rect{0, 0, 11, 10};
    DrawPlan expected = GradientPlan({0, 0, 6, 10}, kRed, kBlue, gsHorizontal);
    const DrawPlan right = GradientPlan({5, 0, 11, 10}, kBlue, kRed, gsHorizontal);
    expected.insert(expected.end(), right.begin(), right.end());
    EXPECT_EQ(FillRectByKindPlan(rect, kRed, kBlue, gsHorizontal, true), expected);

    DrawPlan vertical = GradientPlan({0, 2, 8, 6}, kRed, kBlue, gsVertical);
    const DrawPlan bottom = GradientPlan({0, 5, 8, 9}, kBlue, kRed, gsVertical);
    vertical.insert(vertical.end(), bottom.begin(), bottom.end());
    EXPECT_EQ(FillRectByKindPlan({0, 2, 8, 9}, kRed, kBlue, gsVertical, true), vertical);

    EXPECT_EQ(FillRectByKindPlan({0, 0, 30, 20}, kRed, kBlue, gsPyramid, true),
              GradientPlan({0, 0, 30, 20}, kRed, kBlue, gsPyramid));
    EXPECT_EQ(FillRectByKindPlan({0, 0, 30, 20}, kRed, kBlue, gsCornerTopLeft, false),
              GradientPlan({0, 0, 30, 20}, kRed, kBlue, gsCornerTopLeft));

    const QImage image = render({200, 20}, [](QPainter &p) { FillRectByKind(p, {0, 0, 200, 20}, kRed, kBlue, gsHorizontal, true); });
    EXPECT_TRUE(near(pixelAt(image, 0, 10), kRed));
    EXPECT_TRUE(near(pixelAt(image, 199, 10), kRed));
    EXPECT_TRUE(near(pixelAt(image, 100, 10), kBlue, 16));
}

TEST(GenGraf, BevelBandColoursAndShrinking)
{
    const DrawPlan single = BevelBandsPlan({0, 0, 10, 10}, kRed, kBlue, 1, 0, psRect, 0, false);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(std::get<OutlineOp>(single[0]).color, kBlue);
    EXPECT_EQ(std::get<OutlineOp>(single[0]).penWidth, 1);

    // D = 3 of N = 4: bands whose step passes N take colour 2.
    const TColor c2 = rgb(203, 0, 0);
    const DrawPlan stepped = BevelBandsPlan({0, 0, 3, 3}, rgb(0, 0, 0), c2, 4, 0, psRect, 3, false);
    ASSERT_EQ(stepped.size(), 4u);
    const TColor colours[] = {rgb(150, 0, 0), rgb(200, 0, 0), c2, c2};
    const TRect rects[] = {{0, 0, 3, 3}, {1, 1, 2, 2}, {1, 1, 1, 1}, {1, 1, 1, 1}}; // inside out collapses
    for (int k = 0; k < 4; ++k) {
        const auto &band = std::get<OutlineOp>(stepped[k]);
        EXPECT_EQ(band.color, colours[k]) << "band " << k;
        EXPECT_EQ(band.rect, rects[k]) << "band " << k;
        EXPECT_EQ(band.penWidth, k == 0 ? 1 : 2);
    }

    EXPECT_EQ(std::get<OutlineOp>(BevelBandsPlan({0, 0, 10, 10}, kRed, kBlue, 1, 0, psRect, 0, true)[0]).rect,
              (TRect{0, 0, 9, 9}));
    EXPECT_EQ(std::get<OutlineOp>(BevelBandsPlan({0, 0, 10, 10}, kRed, kBlue, 2, 0, psEllipse, 0, false)[1]).penWidth, 4);
    EXPECT_TRUE(BevelBandsPlan({0, 0, 10, 10}, kRed, kBlue, 0, 0, psRect, 0, false).empty());
    EXPECT_TRUE(BevelBandsPlan({0, 0, 10, 10}, kRed, kBlue, 3, 0, 3, 0, false).empty());
}

TEST(GenGraf, BevelOutlineCoversTheEdgePixels)
{
    const QImage image = render({10, 10}, [](QPainter &p) { DrawBevelBands(p, {0, 0, 10, 10}, kRed, kBlue, 1, 0, psRect, 0, true); });
    for (const QPoint pt : {QPoint(0, 0), QPoint(9, 0), QPoint(9, 9), QPoint(0, 9), QPoint(5, 0), QPoint(0, 5)})
        EXPECT_EQ(pixelAt(image, pt.x(), pt.y()), kBlue) << pt.x() << "," << pt.y();
    EXPECT_EQ(pixelAt(image, 5, 5), kMarker);
}

TEST(GenGraf, GrayScaleRoundsHalfToEven)
{
    EXPECT_EQ(BitmapToGrayScale(nullptr), nullptr);

    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));  // 3 + 12 + 3
    image.setPixel(1, 0, qRgba(0, 0, 5, 128));     // 0.5 goes to 0
    image.setPixel(2, 0, qRgba(0, 0, 15, 255));    // 1.5 goes to 2
    image.setPixel(3, 0, qRgba(255, 255, 255, 255));
    EXPECT_EQ(BitmapToGrayScale(&image), &image);
    EXPECT_EQ(image.pixel(0, 0), qRgba(18, 18, 18, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgba(0, 0, 0, 128));
    EXPECT_EQ(image.pixel(2, 0), qRgba(2, 2, 2, 255));
    EXPECT_EQ(image.pixel(3, 0), qRgba(255, 255, 255, 255));

    QImage indexed(2, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(100, 0, 0)});
    indexed.fill(0);
    BitmapToGrayScale(&indexed);
    EXPECT_EQ(indexed.pixel(1, 1), qRgb(30, 30, 30));
}

TEST(GenGraf, AddLuminanceWritesOnlyWhereBothBitmapsHavePixels)
{
    QImage source(6, 4, QImage::Format_RGB32);
    source.fill(QColor(100, 50, 50));
    QImage smaller(3, 2, QImage::Format_RGB32);
    smaller.fill(Qt::black);
    BitmapAddLuminance(source, 1000, smaller);
    EXPECT_EQ(smaller.size(), QSize(3, 2));
    EXPECT_EQ(smaller.pixel(2, 1), qRgb(255, 255, 255));

    QImage darker(6, 4, QImage::Format_RGB32);
    BitmapAddLuminance(source, -1000, darker);
    EXPECT_EQ(darker.pixel(5, 3), qRgb(0, 0, 0)); // L stays at 0, no wrap into a light colour

    QImage same(6, 4, QImage::Format_RGB32);
    BitmapAddLuminance(source, 0, same);
    EXPECT_TRUE(near(platform::fromQColor(same.pixelColor(0, 0)), rgb(100, 50, 50), 3));

    QImage untouched;
    BitmapAddLuminance(source, 10, untouched);
    EXPECT_TRUE(untouched.isNull());
}

TEST(GenGrafAdapter, PolylineLeavesOutOnlyItsLastPixel)
{
    DrawPlan plan;
    AddPolyline(plan, {{1, 1}, {5, 1}, {5, 4}}, kRed);
    const QImage image = render({8, 8}, [&](QPainter &p) { PaintPlan(p, plan); });
    EXPECT_EQ(pixelAt(image, 1, 1), kRed);
    EXPECT_EQ(pixelAt(image, 5, 1), kRed);
    EXPECT_EQ(pixelAt(image, 5, 3), kRed);
    EXPECT_EQ(pixelAt(image, 5, 4), kMarker);
}

TEST(GenGrafAdapter, ArcsRunCounterClockwiseBetweenTheirRays)
{
    const auto arc = [](QPoint from, QPoint to, int width) {
        DrawPlan plan{ArcOp{{0, 0, 21, 21}, from, to, width, kRed}};
        return render({21, 21}, [&](QPainter &p) { PaintPlan(p, plan); });
    };
    // From the top-right corner's ray to the bottom-left one: the upper-left half.
    const QImage upperLeft = arc({20, 0}, {0, 20}, 1);
    EXPECT_EQ(pixelAt(upperLeft, 0, 10), kRed);
    EXPECT_EQ(pixelAt(upperLeft, 10, 0), kRed);
    // The box leaves out the right and bottom edge: the circle spans 0..20.
    EXPECT_EQ(pixelAt(upperLeft, 20, 10), kMarker);
    EXPECT_EQ(pixelAt(upperLeft, 10, 20), kMarker);
    const QImage lowerRight = arc({0, 20}, {20, 0}, 1);
    EXPECT_EQ(pixelAt(lowerRight, 20, 10), kRed);
    EXPECT_EQ(pixelAt(lowerRight, 10, 20), kRed);
    EXPECT_EQ(pixelAt(lowerRight, 0, 10), kMarker);

    const auto painted = [](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += pixelAt(image, x, y) == kRed;
        return n;
    };
    EXPECT_GT(painted(arc({20, 0}, {0, 20}, 2)), painted(upperLeft) * 3 / 2);
}

TEST(GenGrafAdapter, Frame3DNestsBandsAndShrinksTheRectangle)
{
    TRect rect{0, 0, 10, 8};
    const DrawPlan plan = Frame3DPlan(rect, kRed, kBlue, 2);
    EXPECT_EQ(rect, (TRect{2, 2, 8, 6}));
    const QImage image = render({10, 8}, [&](QPainter &p) { PaintPlan(p, plan); });
    for (const int inset : {0, 1}) {
        EXPECT_EQ(pixelAt(image, inset, 4), kRed);
        EXPECT_EQ(pixelAt(image, 5, inset), kRed);
        EXPECT_EQ(pixelAt(image, 9 - inset, 4), kBlue);
        EXPECT_EQ(pixelAt(image, 5, 7 - inset), kBlue);
    }
    EXPECT_EQ(pixelAt(image, 2, 4), kMarker);
}

TEST(GenGrafAdapter, RegionsExcludeRightAndBottomEdges)
{
    const QRegion rect = ShapeRegion({RegionShape::Rect, {0, 0, 10, 6}, 0, {}});
    EXPECT_EQ(rect.boundingRect(), QRect(0, 0, 10, 6));
    const QRegion ellipse = ShapeRegion({RegionShape::Ellipse, {0, 0, 20, 20}, 0, {}});
    EXPECT_TRUE(ellipse.contains(QPoint(10, 10)));
    EXPECT_FALSE(ellipse.contains(QPoint(0, 0)));
    EXPECT_TRUE(ellipse.contains(QPoint(1, 9)));
    EXPECT_FALSE(ellipse.contains(QPoint(19, 9)));
    const QRegion round = ShapeRegion({RegionShape::RoundRect, {0, 0, 20, 20}, 10, {}});
    EXPECT_FALSE(round.contains(QPoint(0, 0)));
    EXPECT_TRUE(round.contains(QPoint(1, 10)));
    EXPECT_TRUE(round.contains(QPoint(5, 5)));
    // A triangle with winding fill.
    const QRegion triangle = ShapeRegion({RegionShape::Polygon, {}, 0, {{0, 0}, {10, 0}, {0, 10}}});
    EXPECT_TRUE(triangle.contains(QPoint(2, 2)));
    EXPECT_FALSE(triangle.contains(QPoint(8, 8)));
}
