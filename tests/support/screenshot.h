#pragma once
// Saves a picture of a shown window under the build folder, for a person to look at.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

inline void SaveScreenshot(QWidget &Window, const QString &Name)
{
    const QString dir = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + Name + QStringLiteral(".png");
    ASSERT_TRUE(Window.grab().toImage().save(path)) << path.toStdString();
    EXPECT_GT(QFileInfo(path).size(), 0);
}
