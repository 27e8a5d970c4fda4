// The main window's rules that need no window: row colours and the two F10 presses.
#include "corvana/main.h"
#include "corvana/maingridpainter.h"
#include "filters/filterslots.h"

#include <gtest/gtest.h>

namespace {

TEST(MainRowColors, PrecedenceFromBaseToLongLine)
{
    TMainSettings settings;
    settings.MainFontColor = 0x000001;
    settings.MainBkgndColor = 0xFFFFFE;
    settings.MainSelForeColor = 0x00FFFF;
    settings.MainSelBackColor = 0x800000;
    settings.LongLineColor = 0xFF0000;
    TFilterSlots slotTable;
    for (int n = 1; n <= FilterSlotCount; ++n)
        ApplyDefaultFilterColors(slotTable[n], n);
    const platform::ColorRef slot3Font = slotTable[3].FontColor, slot3Brush = slotTable[3].BkgndColor;

    struct Case
    {
        const char *name;
        TMainRowState state;
        TMainRowColors expected;
    } cases[] = {
        {"base", {}, {0x000001, 0xFFFFFE}},
        {"slot", {3, false, false, false}, {slot3Font, slot3Brush}},
        {"current row over slot", {3, true, false, false}, {0x00FFFF, 0x800000}},
        {"area mark over current row", {3, true, true, false}, {0xFFFF00, 0x202020}},
        {"long line on a slot", {3, false, false, true}, {0xFF0000, slot3Brush}},
        {"long line on the current row", {0, true, false, true}, {0xFFFF80, 0x800000}},
        {"long line on an area mark", {0, false, true, true}, {0xFF0000, 0x202020}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MainRowColors(settings, slotTable, c.state), c.expected);
    }
}

TEST(NextAreaMark, TwoPressesInEitherOrder)
{
    const TAreaMarkStep first = NextAreaMark(-1, -1, 50);
    EXPECT_EQ(first.AreaStart, 50);
    EXPECT_EQ(first.AreaEnd, -1);
    EXPECT_EQ(first.MarkedLine, 50);
    EXPECT_FALSE(first.Complete);

    const TAreaMarkStep backwards = NextAreaMark(50, -1, 20);
    EXPECT_EQ(backwards.AreaStart, 20);
    EXPECT_EQ(backwards.AreaEnd, 50);
    EXPECT_EQ(backwards.MarkedLine, 20);
    EXPECT_TRUE(backwards.Complete);

    const TAreaMarkStep forwards = NextAreaMark(20, -1, 50);
    EXPECT_EQ(forwards.AreaStart, 20);
    EXPECT_EQ(forwards.AreaEnd, 50);
    EXPECT_TRUE(forwards.Complete);
}

} // namespace
