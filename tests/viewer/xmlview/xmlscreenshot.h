#pragma once
// Saves a picture of a window of the XML view's tests into the build folder, for a look by eye.
#include <QDir>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace xmlview::testing {

inline void saveScreenshot(QWidget &widget, const QString &name)
{
    const QString dir = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    ASSERT_TRUE(widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace xmlview::testing
