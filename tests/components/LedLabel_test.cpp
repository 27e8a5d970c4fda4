#include "components/LedLabel.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace ledlabel;

namespace {

constexpr TColor kParent = 0x00FF00; // green: no built-in red lamp uses it

struct LedFixture
{
    LedFixture()
    {
        panel.resize(60, 40);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, platform::toQColor(kParent));
        panel.setPalette(palette);
        panel.setAutoFillBackground(true);
        led = new TLedLabel(&panel);
        led->setGeometry(10, 10, 20, 20);
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    TColor at(int x, int y) { return platform::fromQColor(panel.grab().toImage().pixelColor(x, y)); }

    QWidget panel;
    TLedLabel *led;
};

} // namespace

TEST(LedLabel, AutoOffValuesAreClamped)
{
    TLedLabel led;
    struct Case { int set, stored; };
    for (const Case c : {Case{20, 50}, Case{20000, 10000}, Case{300, 300}, Case{0, 0}}) {
        led.SetLedAutoOff(c.set);
        EXPECT_EQ(led.LedAutoOff(), c.stored) << c.set;
    }
}

TEST(LedLabel, SwitchingRecoloursAtOnce)
{
    TLedLabel led;
    EXPECT_EQ(led.SolidColour(), 0x000080u);
    led.SetLedOn(true);
    EXPECT_EQ(led.SolidColour(), 0x0000FFu);
    led.LedFill()->SetfpKind(fkGrad);
    EXPECT_EQ(led.GradColour1(), 0x0000FFu);
    EXPECT_EQ(led.GradColour2(), 0x9BCDFFu);
    led.LedColor()->SetllColor(lcdCustom);
    led.LedColor()->llCustomColor()->SetccColor2On(0x123456);
    EXPECT_EQ(led.GradColour1(), 0x5C5C5Cu);
    EXPECT_EQ(led.GradColour2(), 0x123456u);
    led.SetLedOn(false);
    EXPECT_EQ(led.GradColour1(), 0x00003Eu);
    EXPECT_EQ(led.GradColour2(), 0x000080u);
}

TEST(LedLabel, SwitchesItselfOffAfterItsInterval)
{
    TLedLabel led;
    led.SetLedAutoOff(50);
    led.SetLedOn(true);
    EXPECT_TRUE(led.LedOn());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !led.LedOn(); }, 5000));

    // Its own interval, not a fixed one: ten seconds do not pass within 700 ms.
    TLedLabel slow;
    slow.SetLedAutoOff(10000);
    slow.SetLedOn(true);
    EXPECT_FALSE(QTest::qWaitFor([&] { return !slow.LedOn(); }, 700));
}

TEST(LedLabel, SwitchOnRightAfterSwitchOffIsDropped)
{
    TLedLabel led;
    led.SetLedAutoOff(5000);
    led.SetLedOn(true);
    led.SetLedOn(false);
    led.SetLedOn(true);
    EXPECT_FALSE(led.LedOn());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        led.SetLedOn(true);
        return led.LedOn();
    }, 5000));

    TLedLabel plain;
    plain.SetLedOn(true);
    plain.SetLedOn(false);
    plain.SetLedOn(true);
    EXPECT_TRUE(plain.LedOn());
}

TEST(LedLabel, OwnVisibilityLeavesTheAreaToTheParent)
{
    LedFixture f;
    f.led->SetLedVisible(false);
    EXPECT_TRUE(f.led->isVisible());
    EXPECT_EQ(f.at(20, 20), kParent);
    f.led->SetLedVisible(true);
    EXPECT_EQ(f.at(20, 20), 0x000080u);
}

TEST(LedLabel, RoundShapesLetTheParentShowAtTheCorners)
{
    LedFixture f;
    f.led->LedShape()->SetshShape(psEllipse);
    EXPECT_EQ(f.at(10, 10), kParent);
    EXPECT_EQ(f.at(20, 20), 0x000080u);
    f.led->LedShape()->SetshShape(psRoundRect);
    EXPECT_EQ(f.at(10, 10), kParent);
    EXPECT_EQ(f.at(12, 20), 0x000080u);
}

TEST(LedLabel, BorderRingsAndBevelsNestInward)
{
    LedFixture f;
    f.led->LedBorder()->SetfpColor(0xFF0000);
    f.led->LedBorder()->SetfpWidth(1);
    f.led->LedBevelOuter()->SetbpWidth(1);
    f.led->LedBevelInner()->SetbpWidth(1);
    f.led->LedColor()->SetllBorder(1);
    f.led->SetLedOn(true);
    // Left edge, from the outside: border, outer bevel (lowered: second colour on top and
    // left), inner bevel (raised: first colour), the ring in the lamp colour, then the lamp.
    EXPECT_EQ(f.at(10, 20), 0xFF0000u);
    EXPECT_EQ(f.at(11, 20), 0xFFFFFFu);
    EXPECT_EQ(f.at(12, 20), 0x808080u);
    EXPECT_EQ(f.at(13, 20), 0x0000FFu);
    EXPECT_EQ(f.at(27, 20), 0xFFFFFFu);
    EXPECT_EQ(f.at(28, 20), 0x808080u);
    EXPECT_EQ(f.at(29, 20), 0xFF0000u);
    EXPECT_EQ(f.at(14, 20), 0x0000FFu);
}
