// One line of grid text drawn into images: tab stops, the fallback layout for other text, and
// glyphs left out right of the visible area.
#include "platform/linetextpainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

using platform::LineTextPainter;

namespace {

const QFont gridFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(14);
    return font;
}

QImage drawn(const QString &text, qreal visibleRight = 1000)
{
    QImage image(400, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    LineTextPainter(gridFont()).draw(painter, QPointF(1, 1), text, visibleRight);
    return image;
}

// The leftmost column at or right of x that holds ink.
std::optional<int> firstInkFrom(const QImage &image, int x)
{
    for (; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return x;
    return std::nullopt;
}

TEST(LineTextPainter, TabStopsEveryEightCharacters)
{
    const int tabStop = 1 + int(8 * QFontMetricsF(gridFont()).averageCharWidth());
    const std::optional<int> tabbed = firstInkFrom(drawn(QStringLiteral("\tW")), 0);
    ASSERT_TRUE(tabbed.has_value());
    EXPECT_GE(*tabbed, tabStop - 1);
    EXPECT_EQ(drawn(QStringLiteral("\tW")), drawn(QStringLiteral("        W")));
    EXPECT_EQ(drawn(QStringLiteral("abc\tW")), drawn(QStringLiteral("abc     W")));
    EXPECT_EQ(drawn(QStringLiteral("abcdefgh\tW")), drawn(QStringLiteral("abcdefgh        W")));

    // Text beyond printable ASCII takes the full layout, with the same stops.
    const QImage other = drawn(QStringLiteral("ä\tW"));
    const std::optional<int> afterStop = firstInkFrom(other, tabStop - 1);
    ASSERT_TRUE(afterStop.has_value());
    EXPECT_NEAR(*afterStop, *tabbed, 1);
    EXPECT_LT(firstInkFrom(other, 0).value_or(tabStop), tabStop); // the umlaut itself was drawn
}

TEST(LineTextPainter, LeavesOutGlyphsRightOfTheVisibleArea)
{
    const QImage cut = drawn(QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), 40);
    const std::optional<int> ink = firstInkFrom(cut, 0);
    ASSERT_TRUE(ink.has_value());
    EXPECT_LT(*ink, 40);
    const qreal advance = QFontMetricsF(gridFont()).horizontalAdvance(QLatin1Char('W'));
    EXPECT_FALSE(firstInkFrom(cut, int(40 + 2 * advance)).has_value());
    EXPECT_TRUE(firstInkFrom(drawn(QStringLiteral("WWWWWWWWWWWWWWWWWWWW")), int(40 + 2 * advance)).has_value());
}

} // namespace
