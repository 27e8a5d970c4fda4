#pragma once
// Saves a picture of a shown window under the build folder, for a person to look at. Written
// through a temporary file and a rename, so runs at the same time never see a half-written file.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QWidget>

#include <gtest/gtest.h>

inline void SaveScreenshot(QWidget &Window, const QString &Name)
{
    const QString dir = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + Name + QStringLiteral(".png");
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_TRUE(Window.grab().toImage().save(&file, "PNG")) << path.toStdString();
    ASSERT_TRUE(file.commit()) << path.toStdString();
    EXPECT_GT(QFileInfo(path).size(), 0);
}
