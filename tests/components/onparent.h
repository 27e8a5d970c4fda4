#pragma once
// A green parent widget with one control at (10, 10), for tests that look at what a control
// paints and at what shows through around it.
#include "components/gengraf.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

constexpr TColor kParent = 0x00FF00; // green: no control's default uses it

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

} // namespace testsupport
