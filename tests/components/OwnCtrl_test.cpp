#include "components/OwnCtrl.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::rgb;

namespace {

struct Receiver : QObject, TLightColorReceiver
{
    void WMLightColor(TColor Color, std::int32_t TargetCode) override
    {
        colours.push_back(Color);
        codes.push_back(TargetCode);
    }
    std::vector<TColor> colours;
    std::vector<int> codes;
};

// Ticks by hand until the effect ends; a bound keeps a fault from looping for ever.
void runToEnd(TLightEffectCtrl &effect)
{
    for (int n = 0; n < 1000 && effect.IsRunning(); ++n)
        effect.Step();
}

} // namespace

TEST(LightEffect, PropertyClamps)
{
    TLightEffectCtrl effect;
    effect.SetleTimer(5000);
    EXPECT_EQ(effect.leTimer(), 1000);
    effect.SetleLuminance(-3);
    EXPECT_EQ(effect.leLuminance(), 0);
    effect.SetleLuminance(60);
    effect.SetleLumStepWidth(5);
    effect.SetleLumStepWidth(0);
    EXPECT_EQ(effect.leLumStepWidth(), 1);
    effect.SetleLumStepWidth(100);
    EXPECT_EQ(effect.leLumStepWidth(), 60);

    int changes = 0;
    effect.OnChange = [&](PropertyObject *) { ++changes; };
    effect.SetleOn(false);
    effect.SetleOn(false);
    effect.SetleTimer(10);
    EXPECT_EQ(changes, 2);
}

TEST(LightEffect, BrighteningAndDarkeningEndAtTheirLimits)
{
    struct Case
    {
        const char *what;
        TColor start, base;
        bool brighten;
        int amount, step;
    };
    const Case cases[] = {
        {"brighten beyond the base", rgb(90, 40, 40), rgb(110, 50, 50), true, 30, 7},
        {"brighten above 240", rgb(200, 200, 255), rgb(230, 230, 255), true, 60, 10},
        {"darken to the base", rgb(200, 100, 100), rgb(120, 60, 60), false, 0, 15},
        {"range 0 sends one colour", rgb(120, 60, 60), rgb(120, 60, 60), false, 0, 5},
    };
    for (const Case &c : cases) {
        const THLSColor start = RGBToHLS(c.start);
        const THLSColor base = RGBToHLS(c.base);
        const int range = c.brighten ? c.amount + base.L - start.L : start.L - base.L;
        const int endL = c.brighten ? std::min(240, base.L + c.amount) : base.L;
        Receiver receiver;
        TLightEffectCtrl effect;
        effect.SetTargetCode(2);
        effect.Start(c.start, c.base, 50, &receiver, c.brighten, c.amount, c.step);
        runToEnd(effect);
        EXPECT_FALSE(effect.IsRunning()) << c.what;
        EXPECT_EQ(receiver.colours.size(), std::size_t(std::max(1, (range + c.step - 1) / c.step))) << c.what;
        ASSERT_FALSE(receiver.colours.empty()) << c.what;
        // Hue and saturation always come from the base colour.
        EXPECT_EQ(receiver.colours.back(), HLSToRGB(base.H, std::uint8_t(endL), base.S)) << c.what;
        if (range > c.step) {
            const int firstL = c.brighten ? start.L + c.step : start.L - c.step;
            EXPECT_EQ(receiver.colours.front(), HLSToRGB(base.H, std::uint8_t(firstL), base.S)) << c.what;
        }
        EXPECT_EQ(receiver.codes.front(), 2) << c.what;
    }
}

TEST(LightEffect, StepWidthZeroStillEnds)
{
    Receiver receiver;
    TLightEffectCtrl effect;
    effect.Start(HLSToRGB(0, 100, 100), HLSToRGB(0, 100, 100), 50, &receiver, true, 20, 0);
    runToEnd(effect);
    EXPECT_FALSE(effect.IsRunning());
    EXPECT_EQ(receiver.colours.size(), 20u);
}

TEST(LightEffect, RestartPauseAndTimerTicks)
{
    Receiver receiver;
    TLightEffectCtrl effect;
    effect.Start(HLSToRGB(0, 60, 100), HLSToRGB(0, 100, 100), 10, &receiver, true, 0, 10);
    effect.Step();
    effect.Stop();
    EXPECT_TRUE(effect.IsPaused());
    EXPECT_FALSE(effect.IsRunning());
    // A restart begins again from the new start colour.
    const TColor start = rgb(40, 20, 20);
    const TColor base = rgb(200, 100, 100);
    effect.Start(start, base, 10, &receiver, true, 0, 10);
    EXPECT_TRUE(effect.IsRunning());
    receiver.colours.clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !effect.IsRunning(); }, 5000));
    const THLSColor s = RGBToHLS(start), b = RGBToHLS(base);
    ASSERT_EQ(receiver.colours.size(), std::size_t((b.L - s.L + 9) / 10));
    EXPECT_EQ(receiver.colours.front(), HLSToRGB(b.H, std::uint8_t(s.L + 10), b.S));
    EXPECT_FALSE(effect.IsPaused());
}

TEST(LightEffect, VanishedTargetIsSkipped)
{
    auto receiver = std::make_unique<Receiver>();
    TLightEffectCtrl effect;
    effect.Start(HLSToRGB(0, 60, 100), HLSToRGB(0, 100, 100), 10, receiver.get(), true, 0, 20);
    receiver.reset();
    runToEnd(effect);
    EXPECT_FALSE(effect.IsRunning());
}

namespace {

// A borderless window with a control on it, placed away from the screen's origin.
struct DragFixture
{
    DragFixture()
    {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(200, 200, 300, 200);
        panel = new QWidget(&window);
        panel->setGeometry(20, 20, 200, 150);
        control = new TOwnControl(panel);
        control->setGeometry(10, 10, 80, 40);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void moveWithButton(QPoint to)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(control->mapToGlobal(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &move);
    }
    QWidget window;
    QWidget *panel;
    TOwnControl *control;
};

} // namespace

TEST(OwnControl, PlainControlReportsPressesAndClicks)
{
    DragFixture f;
    QSignalSpy downs(f.control, &TOwnControl::mouseDown);
    QSignalSpy clicks(f.control, &TOwnControl::clicked);
    const QPoint windowAt = f.window.pos();
    QTest::mouseClick(f.control, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(f.window.pos(), windowAt);
}

TEST(OwnControl, HitTestModesDragTheirTarget)
{
    struct Case
    {
        THitTest mode;
        const char *what;
    };
    for (const Case c : {Case{htSelf, "self"}, Case{htParent, "parent"}, Case{htForm, "form"}}) {
        DragFixture f;
        f.control->SetHitTest(c.mode);
        QWidget *target = c.mode == htSelf ? static_cast<QWidget *>(f.control)
                          : c.mode == htParent ? f.panel : &f.window;
        const QPoint before = target->pos();
        QSignalSpy downs(f.control, &TOwnControl::mouseDown);
        QSignalSpy clicks(f.control, &TOwnControl::clicked);
        QSignalSpy ups(f.control, &TOwnControl::mouseUp);

        QTest::mousePress(f.control, Qt::LeftButton, {}, QPoint(5, 5));
        f.moveWithButton(QPoint(35, 25));
        QTest::mouseRelease(f.control, Qt::LeftButton, {}, QPoint(35, 25));

        // Offscreen has no window manager to move windows: every target follows by hand.
        EXPECT_EQ(target->pos(), before + QPoint(30, 20)) << c.what;
        EXPECT_EQ(downs.count(), 0) << c.what;
        EXPECT_EQ(clicks.count(), 0) << c.what;
        EXPECT_GE(ups.count(), 1) << c.what;
    }
}

TEST(OwnControl, PlainClickUnderHitTestEndsWithButtonUpAndNoDrag)
{
    DragFixture f;
    f.control->SetHitTest(htForm);
    QSignalSpy ups(f.control, &TOwnControl::mouseUp);
    QSignalSpy clicks(f.control, &TOwnControl::clicked);
    const QPoint before = f.window.pos();
    QTest::mouseClick(f.control, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(f.window.pos(), before);
}

TEST(OwnControl, HintIsPlainText)
{
    TOwnControl control;
    control.SetHint("<b>slot</b> & 'x'\r\nline two");
    EXPECT_EQ(control.Hint(), "<b>slot</b> & 'x'\r\nline two");
    EXPECT_TRUE(control.toolTip().contains("&lt;b&gt;slot&lt;/b&gt;"));
    EXPECT_TRUE(control.toolTip().contains("&amp;"));
    EXPECT_FALSE(control.toolTip().contains("<b>"));
    EXPECT_FALSE(control.toolTip().contains("\r"));
}
