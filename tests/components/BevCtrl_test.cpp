#include "components/CButton.h"
#include "components/LedLabel.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts the notifications of one property object.
struct ChangeCounter
{
    explicit ChangeCounter(PropertyObject &object)
    {
        object.OnChange = [this, &object](PropertyObject *sender) {
            EXPECT_EQ(sender, &object);
            ++count;
        };
    }
    int count = 0;
};

} // namespace

// The three accessor patterns of the bevel control's property objects.
TEST(BevCtrl, AccessorsNotifyByTheirPattern)
{
    struct Case
    {
        const char *member;
        std::function<PropertyObject &()> object;
        std::function<void()> assignCurrent;
        std::function<void()> assignOther;
        int onSame;
        int onOther;
    };
    TAction action;
    TBevelMainCtrl main;
    TBevelSubCtrl sub;
    TCaptionSubCtrl caption;
    TBevelClick click;
    const Case cases[] = {
        {"bmBkgndColor", [&]() -> PropertyObject & { return main; }, [&] { main.SetbmBkgndColor(0); },
         [&] { main.SetbmBkgndColor(5); }, 0, 1},
        {"bmBorderLineColor", [&]() -> PropertyObject & { return main; }, [&] { main.SetbmBorderLineColor(0); },
         [&] { main.SetbmBorderLineColor(5); }, 0, 1},
        {"bmBorderLineWidth", [&]() -> PropertyObject & { return main; }, [&] { main.SetbmBorderLineWidth(0); },
         [&] { main.SetbmBorderLineWidth(2); }, 0, 1},
        {"bmEdge", [&]() -> PropertyObject & { return main; }, [&] { main.SetbmEdge(0); },
         [&] { main.SetbmEdge(3); }, 0, 1},
        {"bmShape", [&]() -> PropertyObject & { return main; }, [&] { main.SetbmShape(bsRect); },
         [&] { main.SetbmShape(bsRound); }, 0, 1},
        {"bpColor1", [&]() -> PropertyObject & { return sub; }, [&] { sub.SetbpColor1(0); },
         [&] { sub.SetbpColor1(1); }, 0, 1},
        {"bpColor2", [&]() -> PropertyObject & { return sub; }, [&] { sub.SetbpColor2(0); },
         [&] { sub.SetbpColor2(1); }, 0, 1},
        {"bpWidth", [&]() -> PropertyObject & { return sub; }, [&] { sub.SetbpWidth(0); },
         [&] { sub.SetbpWidth(4); }, 0, 1},
        {"caColor", [&]() -> PropertyObject & { return caption; }, [&] { caption.SetcaColor(0); },
         [&] { caption.SetcaColor(9); }, 0, 1},
        {"caLeft", [&]() -> PropertyObject & { return caption; }, [&] { caption.SetcaLeft(0); },
         [&] { caption.SetcaLeft(-1); }, 0, 1},
        {"caTop", [&]() -> PropertyObject & { return caption; }, [&] { caption.SetcaTop(0); },
         [&] { caption.SetcaTop(-1); }, 0, 1},
        {"acOn", [&]() -> PropertyObject & { return action; }, [&] { action.SetacOn(false); },
         [&] { action.SetacOn(true); }, 1, 1},
        {"caOn", [&]() -> PropertyObject & { return caption; }, [&] { caption.SetcaOn(false); },
         [&] { caption.SetcaOn(true); }, 1, 1},
        {"bcOn", [&]() -> PropertyObject & { return click; }, [&] { click.SetbcOn(false); },
         [&] { click.SetbcOn(true); }, 1, 1},
        {"acColor1", [&]() -> PropertyObject & { return action; }, [&] { action.SetacColor1(0); },
         [&] { action.SetacColor1(7); }, 0, 0},
        {"acColor2", [&]() -> PropertyObject & { return action; }, [&] { action.SetacColor2(0); },
         [&] { action.SetacColor2(7); }, 0, 0},
        {"caActionColor", [&]() -> PropertyObject & { return caption; }, [&] { caption.SetcaActionColor(0); },
         [&] { caption.SetcaActionColor(7); }, 0, 0},
        {"caClickColor", [&]() -> PropertyObject & { return caption; }, [&] { caption.SetcaClickColor(0); },
         [&] { caption.SetcaClickColor(7); }, 0, 0},
        {"bcColor1", [&]() -> PropertyObject & { return click; }, [&] { click.SetbcColor1(0); },
         [&] { click.SetbcColor1(7); }, 0, 0},
        {"bcColor2", [&]() -> PropertyObject & { return click; }, [&] { click.SetbcColor2(0); },
         [&] { click.SetbcColor2(7); }, 0, 0},
    };
    for (const Case &c : cases) {
        ChangeCounter counter(c.object());
        c.assignCurrent();
        EXPECT_EQ(counter.count, c.onSame) << c.member << " assigned its current value";
        counter.count = 0;
        c.assignOther();
        EXPECT_EQ(counter.count, c.onOther) << c.member << " assigned a new value";
        c.assignCurrent(); // back to zero for the next case on the same object
    }
}

TEST(BevCtrl, ButtonSubDownColoursStoreOnlyAndUnlatchingReleases)
{
    TButtonSub sub;
    ChangeCounter counter(sub);
    sub.SetbpDownColor1(0x123456);
    sub.SetbpDownColor2(0x654321);
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(sub.bpDownColor1(), 0x123456u);

    sub.SetbpLock(true);
    sub.SetbpDown(true);
    EXPECT_EQ(counter.count, 2);
    sub.SetbpLock(false);
    EXPECT_FALSE(sub.bpDown());
    EXPECT_EQ(counter.count, 3);
    sub.SetbpLock(false);
    EXPECT_EQ(counter.count, 3);
}

TEST(LedLabelProperties, RingsStopAtFiveAndDefaultsHold)
{
    ledlabel::TLedColor color;
    color.SetllBorder(9);
    EXPECT_EQ(color.llBorder(), 5);
    color.SetllBorder(3);
    EXPECT_EQ(color.llBorder(), 3);

    const ledlabel::TCustomColor custom;
    EXPECT_EQ(custom.ccColor1Off(), 0x00003Eu);
    EXPECT_EQ(custom.ccColor2On(), 0x0000FFu);
    EXPECT_EQ(ledlabel::TBevelProp(ledlabel::bsRaised).bpColor1(), 0x808080u);
}

// Every built-in colour in both states, with and without a fill.
TEST(LedLabelProperties, ColourTable)
{
    using namespace ledlabel;
    struct Row
    {
        TColorLed color;
        TColor onSolid, onG1, onG2, onFillSolid, offSolid, offG1, offG2, offFillSolid;
    };
    const Row rows[] = {
        {lcdRed, 0x0000FF, 0x0000FF, 0x9BCDFF, 0x0000E8, 0x000080, 0x000000, 0x000080, 0x000080},
        {lcdGreen, 0x00FF00, 0x5BB700, 0x80FF80, 0x00C100, 0x008000, 0x002B00, 0x008000, 0x006600},
        {lcdYellow, 0x00FFFF, 0x00D7D7, 0xCAFFFF, 0x00FFFF, 0x008080, 0x002D2D, 0x008080, 0x002D2D},
        {lcdGray, 0xC0C0C0, 0xC0C0C0, 0xF2F2F2, 0xC0C0C0, 0x808080, 0x333333, 0x808080, 0x808080},
        {lcdOrange, 0x0080FF, 0x4080FF, 0xA4D1FF, 0x0080FF, 0x004E9B, 0x000040, 0x0060BF, 0x003871},
        {lcdBlue, 0xFFFF00, 0xFF8000, 0xFFFF00, 0xC08000, 0x800000, 0x400000, 0xFF0000, 0x800000},
        {lcdCustom, 0x5C5C5C, 0x5C5C5C, 0x0000FF, 0x5C5C5C, 0x00003E, 0x00003E, 0x000080, 0x00003E},
    };
    const TCustomColor custom;
    for (const Row &r : rows) {
        SCOPED_TRACE(int(r.color));
        EXPECT_EQ(LedColoursFor(r.color, true, false, custom), (LedColours{r.onSolid, std::nullopt}));
        EXPECT_EQ(LedColoursFor(r.color, true, true, custom), (LedColours{r.onFillSolid, std::pair{r.onG1, r.onG2}}));
        EXPECT_EQ(LedColoursFor(r.color, false, false, custom), (LedColours{r.offSolid, std::nullopt}));
        EXPECT_EQ(LedColoursFor(r.color, false, true, custom),
                  (LedColours{r.offFillSolid, std::pair{r.offG1, r.offG2}}));
    }
}
