#include "routines/shortenpath.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

namespace {

TEST(ShortenPathWithFont, TheFontsWidthsDecideWhatFits)
{
    const QFontMetrics metrics{QFont()};
    const QString path = QStringLiteral("/var/log/corvana/archive/server.log");
    const int fullWidth = metrics.horizontalAdvance(path);
    ASSERT_GT(fullWidth, 0);

    EXPECT_EQ(ShortenPathToWidth(path, metrics, fullWidth), path);
    const QString shortened = ShortenPathToWidth(path, metrics, fullWidth - 1);
    EXPECT_TRUE(shortened.startsWith(QStringLiteral("/.../"))) << shortened.toStdString();
    EXPECT_TRUE(shortened.endsWith(QStringLiteral("/server.log"))) << shortened.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(shortened), fullWidth - 1);
    EXPECT_EQ(ShortenPathToWidth(path, metrics, 1), QStringLiteral("server.log"));
}

} // namespace
