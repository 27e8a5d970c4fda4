// The blinking sub-object and the coloured frame that pauses it under the mouse.
#include "viewer/CFrames.h"
#include "viewer/OwnCtrl.h"

#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace pagelyn;

namespace {

class PhaseRecorder : public QObject, public TBlinkPhaseReceiver
{
public:
    void WMBlinkPhase(int Phase) override { phases.push_back(Phase); }
    std::vector<int> phases;
};

void Enter(QWidget &Widget)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&Widget, &enter);
}

void Leave(QWidget &Widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&Widget, &leave);
}

} // namespace

TEST(BlinkingCtrl, OffSendsTheNormalLookOnceAndKeepsThePhase)
{
    PhaseRecorder owner;
    TBlinkingCtrl blink;
    int changes = 0;
    blink.OnChange = [&] { ++changes; blink.SetNotifyTarget(&owner); };
    blink.SetblInterval(500);
    blink.SetblOn(true);
    blink.Toggle();
    ASSERT_EQ(owner.phases, (std::vector<int>{1}));
    blink.SetblOn(false);
    EXPECT_EQ(owner.phases, (std::vector<int>{1, 0}));
    EXPECT_FALSE(blink.TimerExists());
    EXPECT_TRUE(blink.Phase()) << "the phase is not reset";
    blink.SetblOn(true);
    blink.Toggle();
    EXPECT_EQ(owner.phases, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(changes, 3);
}

TEST(BlinkingCtrl, IntervalIsTakenWhenSwitchedOnAgainAndOneTimerServes)
{
    TBlinkingCtrl blink;
    blink.SetblInterval(500);
    blink.SetblOn(true);
    blink.SetblInterval(200);
    EXPECT_EQ(blink.TimerInterval(), 500);
    blink.SetblOn(true);
    EXPECT_EQ(blink.TimerInterval(), 200);
    EXPECT_EQ(blink.findChildren<QTimer *>().size(), 0) << "the timer belongs to nobody";
    EXPECT_TRUE(blink.TimerExists());
}

TEST(BlinkingCtrl, TimerTogglesThePhase)
{
    PhaseRecorder owner;
    TBlinkingCtrl blink;
    blink.SetNotifyTarget(&owner);
    blink.SetblInterval(10);
    blink.SetblOn(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner.phases.size() >= 2; }, 2000));
    EXPECT_EQ(owner.phases[0], 1);
    EXPECT_EQ(owner.phases[1], 0);
}

TEST(ViewerColorFrames, BlinkShowsTheHoverColoursOfTheOuterBand)
{
    pagelyn::TColorFrames frame;
    frame.BevelOuterSub()->SetbpColor1(0x000011);
    frame.BevelOuterAction()->SetacColor1(0x0000FF);
    frame.BevelOuterBlinking()->SetblOn(true);
    frame.WMBlinkPhase(1);
    EXPECT_EQ(frame.OuterColor1(), 0x0000FFu);
    frame.WMBlinkPhase(0);
    EXPECT_EQ(frame.OuterColor1(), 0x000011u);
}

TEST(ViewerColorFrames, MousePausesBlinkingOnlyWithHoverColoursOrEffects)
{
    {
        pagelyn::TColorFrames plain;
        plain.BevelOuterBlinking()->SetblOn(true);
        Enter(plain);
        EXPECT_TRUE(plain.BevelOuterBlinking()->blOn()) << "nothing to show on hover: it keeps blinking";
        Leave(plain);
        EXPECT_TRUE(plain.BevelOuterBlinking()->blOn());
    }
    pagelyn::TColorFrames hover;
    hover.BevelOuterSub()->SetbpColor1(0x000011);
    hover.BevelOuterAction()->SetacColor1(0x00FF00);
    hover.BevelOuterAction()->SetacOn(true);
    hover.BevelOuterBlinking()->SetblOn(true);
    Enter(hover);
    EXPECT_FALSE(hover.BevelOuterBlinking()->blOn());
    EXPECT_TRUE(hover.BlinkSuspended());
    EXPECT_EQ(hover.OuterColor1(), 0x00FF00u) << "the hover colours show, not the blink's normal look";
    Leave(hover);
    EXPECT_TRUE(hover.BevelOuterBlinking()->blOn());
    EXPECT_FALSE(hover.BlinkSuspended());
}
