#include "components/CButton.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using platform::rgb;

namespace {

constexpr TColor kFace = 0xC0C0C0;

// A shown window with one colour button and free space beside it for the mouse to leave to.
struct ButtonFixture
{
    ButtonFixture()
    {
        window.resize(200, 80);
        button = new TMyColorButton(&window);
        button->move(10, 10);
        button->SetCaption("01");
        // The pointer is where the last test left it, maybe right over where this button comes:
        // it is moved off the window first, so each test sees its own enter.
        window.move(0, 0);
        QCursor::setPos(QPoint(window.width() + 300, window.height() + 300));
        QCoreApplication::processEvents();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void enter() { QTest::mouseMove(button, QPoint(20, 12)); }
    void leave() { QTest::mouseMove(&window, QPoint(150, 60)); }
    void click() { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 12)); }
    TButtonSub *sub() const { return button->ButtonSub(); }

    QWidget window;
    TMyColorButton *button;
};

TColor pixel(QWidget *w, int x, int y)
{
    return platform::fromQColor(w->grab().toImage().pixelColor(x, y));
}

} // namespace

TEST(ColorButton, DefaultsDrawARaisedGreyButton)
{
    ButtonFixture f;
    EXPECT_EQ(f.button->size(), QSize(75, 24));
    EXPECT_EQ(f.button->ButtonMain()->bmEdge(), 10);
    EXPECT_EQ(f.sub()->bpDownColor1(), 0xFFFFFFu);
    EXPECT_EQ(pixel(f.button, 0, 12), 0xFFFFFFu);
    EXPECT_EQ(pixel(f.button, 74, 12), 0x808080u);
    EXPECT_EQ(pixel(f.button, 5, 5), kFace);
}

TEST(ColorButton, LatchingButtonTogglesOnEachClick)
{
    ButtonFixture f;
    f.sub()->SetbpLock(true);
    QSignalSpy clicks(f.button, &TOwnControl::clicked);
    f.enter();
    ASSERT_TRUE(f.button->Hover());

    f.click();
    EXPECT_TRUE(f.sub()->bpDown());
    EXPECT_EQ(f.button->Color1(), f.sub()->bpDownColor1());
    EXPECT_EQ(pixel(f.button, 0, 12), 0x808080u); // sunken
    f.click();
    EXPECT_FALSE(f.sub()->bpDown());
    EXPECT_EQ(f.button->Color1(), f.sub()->bpColor1());
    EXPECT_EQ(clicks.count(), 2);
}

TEST(ColorButton, PlainButtonLooksDownOnlyWhileHeld)
{
    ButtonFixture f;
    f.enter();
    QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_TRUE(f.button->Pressed());
    EXPECT_FALSE(f.sub()->bpDown());
    EXPECT_EQ(f.button->Color1(), f.sub()->bpDownColor1());
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_FALSE(f.button->Pressed());
    EXPECT_EQ(f.button->Color1(), f.sub()->bpColor1());
    EXPECT_EQ(f.button->CaptionColor(), f.button->CaptionSub()->caActionColor());
}

TEST(ColorButton, DoubleClickTogglesALatchingButtonThreeTimes)
{
    ButtonFixture f;
    f.sub()->SetbpLock(true);
    int toggles = 0;
    bool last = false;
    QObject::connect(f.button, &TOwnControl::mouseDown, [&] {
        toggles += f.sub()->bpDown() != last;
        last = f.sub()->bpDown();
    });
    QSignalSpy clicks(f.button, &TOwnControl::clicked);
    f.enter();
    // A double click arrives as press, release, double click, release.
    QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(20, 12));
    QTest::mouseDClick(f.button, Qt::LeftButton, {}, QPoint(20, 12));
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_EQ(toggles, 3);
    EXPECT_TRUE(f.sub()->bpDown());
    EXPECT_EQ(clicks.count(), 2);
}

TEST(ColorButton, RightPressReportsMouseDownWithoutToggling)
{
    ButtonFixture f;
    f.sub()->SetbpLock(true);
    QSignalSpy downs(f.button, &TOwnControl::mouseDown);
    QTest::mouseClick(f.button, Qt::RightButton, {}, QPoint(20, 12));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_FALSE(f.sub()->bpDown());
    EXPECT_FALSE(f.button->Pressed());
}

TEST(ColorButton, UnlatchingOrResettingReleases)
{
    ButtonFixture f;
    f.sub()->SetbpLock(true);
    f.sub()->SetbpDown(true);
    EXPECT_EQ(f.button->Color1(), f.sub()->bpDownColor1());
    f.sub()->SetbpLock(false);
    EXPECT_FALSE(f.sub()->bpDown());
    EXPECT_EQ(f.button->Color1(), f.sub()->bpColor1());

    f.sub()->SetbpDown(true);
    f.button->CaptionSub()->SetcaColor(0x0000FF);
    f.button->ResetState();
    EXPECT_FALSE(f.sub()->bpDown());
    EXPECT_EQ(f.button->Color2(), f.sub()->bpColor2());
    EXPECT_EQ(f.button->CaptionColor(), 0x0000FFu);
}

TEST(ColorButton, HoverLookByActionAndCaptionSwitches)
{
    struct Case
    {
        bool acOn, caOn;
        TColor color1, caption;
    };
    constexpr TColor kAction1 = 0x112233, kCaption = 0x000080, kActionCaption = 0x008000;
    const Case cases[] = {
        {false, false, 0x808080, kCaption},
        {true, false, kAction1, kActionCaption}, // the hover set takes the action caption colour too
        {false, true, 0x808080, kActionCaption},
    };
    for (const Case &c : cases) {
        ButtonFixture f;
        f.button->ButtonAction()->SetacColor1(kAction1);
        f.button->ButtonAction()->SetacOn(c.acOn);
        f.button->CaptionSub()->SetcaColor(kCaption);
        f.button->CaptionSub()->SetcaActionColor(kActionCaption);
        f.button->CaptionSub()->SetcaOn(c.caOn);
        // After its first paint the caption takes a new normal colour only with a state change.
        f.button->ResetState();
        EXPECT_EQ(f.button->CaptionColor(), kCaption);
        QSignalSpy entered(f.button, &TOwnControl::mouseEntered);
        QSignalSpy left(f.button, &TOwnControl::mouseLeft);
        f.enter();
        SCOPED_TRACE(testing::Message() << "acOn " << c.acOn << " caOn " << c.caOn);
        EXPECT_EQ(entered.count(), 1);
        EXPECT_EQ(f.button->Color1(), c.color1);
        EXPECT_EQ(f.button->CaptionColor(), c.caption);
        f.leave();
        EXPECT_EQ(left.count(), 1);
        EXPECT_FALSE(f.button->Hover());
        EXPECT_EQ(f.button->Color1(), 0x808080u);
        EXPECT_EQ(f.button->CaptionColor(), kCaption);
    }
}

TEST(ColorButton, DisabledButtonIgnoresHover)
{
    ButtonFixture f;
    f.button->ButtonAction()->SetacOn(true);
    f.button->setEnabled(false);
    QSignalSpy entered(f.button, &TOwnControl::mouseEntered);
    f.enter();
    EXPECT_FALSE(f.button->Hover());
    EXPECT_EQ(f.button->Color1(), 0x808080u);
    EXPECT_EQ(entered.count(), 0);
}

TEST(ColorButton, ClickColourTakesEffectAtTheNextPress)
{
    ButtonFixture f;
    f.button->CaptionSub()->SetcaClickColor(0x0000AA);
    f.enter();
    QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(20, 12));
    f.button->CaptionSub()->SetcaClickColor(0x00AA00);
    EXPECT_EQ(f.button->CaptionColor(), 0x0000AAu);
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(20, 12));
    QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_EQ(f.button->CaptionColor(), 0x00AA00u);
    QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(20, 12));
}

TEST(ColorButton, LightColourRecoloursBevelOrCaptionOnly)
{
    ButtonFixture f;
    f.button->WMLightColor(0x00FF00, 2);
    EXPECT_EQ(f.button->CaptionColor(), 0x00FF00u);
    EXPECT_EQ(f.button->Color2(), 0xFFFFFFu);
    EXPECT_EQ(pixel(f.button, 0, 12), 0xFFFFFFu);
    f.button->WMLightColor(0xFF0000, 1);
    EXPECT_EQ(f.button->Color2(), 0xFF0000u);
    EXPECT_EQ(pixel(f.button, 0, 12), 0xFF0000u);
    EXPECT_EQ(f.button->CaptionColor(), 0x00FF00u);
}

TEST(ColorButton, PolyBevelBecomesPolyButton)
{
    TMyColorButton button;
    button.ButtonMain()->SetbmShape(bsPolyBevel);
    EXPECT_EQ(button.ButtonMain()->bmShape(), bsPolyButton);
}

TEST(ColorButton, CaptionOffsetShiftsTheText)
{
    const auto captionBox = [](int offset) {
        TMyColorButton button;
        button.SetCaption("W");
        button.CaptionSub()->SetcaLeft(offset);
        button.CaptionSub()->SetcaTop(offset);
        const QImage image = button.grab().toImage();
        QRect box;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                if (platform::fromQColor(image.pixelColor(x, y)) != kFace)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect centred = captionBox(0);
    ASSERT_FALSE(centred.isEmpty());
    EXPECT_EQ(captionBox(-1), centred.translated(-1, -1));
}
