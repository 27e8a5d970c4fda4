// Initial values, default colours, hint texts, equality and the button look of filter slots.
#include "filters/filterslots.h"

#include <gtest/gtest.h>

namespace {

TFilterConfig initialSlot()
{
    TFilterConfig config;
    config.sFilter = QStringLiteral("left over");
    config.bNot = config.bCase = config.bActive = config.bFixed = config.bEnabled = config.bAddFilter = true;
    config.iCount = 5;
    config.aAddFilter[2] = {QStringLiteral("x"), true, true, false};
    InitFilterConfig(config);
    return config;
}

TEST(InitFilterConfig, SetsTheInitialValues)
{
    const TFilterConfig config = initialSlot();
    EXPECT_TRUE(config.sFilter.isEmpty());
    EXPECT_EQ(config.BkgndColor, 0u);
    EXPECT_EQ(config.FontColor, 0xFFFFFFu);
    EXPECT_FALSE(config.bCase || config.bNot || config.bAddFilter || config.bActive || config.bEnabled
                 || config.bFixed);
    EXPECT_EQ(config.iCount, 0);
    EXPECT_TRUE(config.bAddFilterAnd);
    EXPECT_TRUE(config.bAddAnd);
    for (const TAddFilter &entry : config.aAddFilter) {
        EXPECT_TRUE(entry.sFilter.isEmpty());
        EXPECT_FALSE(entry.bCase || entry.bNot);
        EXPECT_TRUE(entry.bAct);
    }
}

TEST(DefaultFilterColors, FirstLightAndLastDarkSlotsAndNumbersOutside)
{
    TFilterConfig config = initialSlot();
    ApplyDefaultFilterColors(config, 1);
    EXPECT_EQ(config.BkgndColor, 0xDED7FFu);
    EXPECT_EQ(config.FontColor, 0u);
    ApplyDefaultFilterColors(config, 10);
    EXPECT_EQ(config.BkgndColor, 0xFFB3B3u);
    ApplyDefaultFilterColors(config, 11);
    EXPECT_EQ(config.BkgndColor, 0x5C5CCDu);
    EXPECT_EQ(config.FontColor, 0xFFFFFFu);
    ApplyDefaultFilterColors(config, 15);
    EXPECT_EQ(config.BkgndColor, 0x8B3D48u);
    for (const int outside : {0, 16}) {
        ApplyDefaultFilterColors(config, outside);
        EXPECT_EQ(config.BkgndColor, 0x8B3D48u);
        EXPECT_FALSE(DefaultFilterColors(outside).has_value());
    }
}

TEST(FormatFilterSlotText, ListsActiveEntriesWithTheMainJoinWord)
{
    TFilterConfig slot = initialSlot();
    slot.sFilter = QStringLiteral("abc");
    slot.bNot = slot.bCase = slot.bAddFilter = true;
    slot.aAddFilter[1] = {QStringLiteral("def"), true, true, true};
    slot.aAddFilter[2] = {QStringLiteral("off"), false, false, false}; // not taking part
    slot.aAddFilter[3] = {QString(), false, false, true};               // holds no pattern
    EXPECT_EQ(FormatFilterSlotText(slot), QStringLiteral("[NOT] 'abc' [!]\r\n[AND NOT] 'def' [!]"));

    slot.aAddFilter[1].bNot = false;
    EXPECT_EQ(FormatFilterSlotText(slot), QStringLiteral("[NOT] 'abc' [!]\r\n[AND] \r\n'def' [!]"));

    slot.bAddFilterAnd = false;
    slot.bAddAnd = false; // not shown
    slot.bNot = slot.bCase = false;
    slot.aAddFilter[5] = {QStringLiteral("ghi"), false, true, true};
    EXPECT_EQ(FormatFilterSlotText(slot), QStringLiteral("'abc'\r\n[OR] \r\n'def' [!]\r\n[OR NOT] 'ghi'"));

    slot.bAddFilter = false;
    EXPECT_EQ(FormatFilterSlotText(slot), QStringLiteral("'abc'"));

    FilterSlots[4] = slot;
    EXPECT_EQ(FormatFilterSlotText(4), QStringLiteral("'abc'"));
    EXPECT_EQ(FormatFilterSlotText(16), QString());
}

TEST(SameFilterConfig, ComparesTheDefinitionNotTheAppliedState)
{
    TFilterConfig base = initialSlot();
    base.sFilter = QStringLiteral("abc");
    base.aAddFilter[2].sFilter = QStringLiteral("def");

    struct Change
    {
        const char *name;
        void (*apply)(TFilterConfig &);
        bool same;
    };
    const Change changes[] = {
        {"nothing", [](TFilterConfig &) {}, true},
        {"hit count", [](TFilterConfig &c) { c.iCount = 9; }, true},
        {"applied", [](TFilterConfig &c) { c.bActive = true; }, true},
        {"frozen", [](TFilterConfig &c) { c.bFixed = true; }, true},
        {"pattern case", [](TFilterConfig &c) { c.sFilter = QStringLiteral("ABC"); }, false},
        {"font colour", [](TFilterConfig &c) { c.FontColor = 1; }, false},
        {"background", [](TFilterConfig &c) { c.BkgndColor = 1; }, false},
        {"case flag", [](TFilterConfig &c) { c.bCase = true; }, false},
        {"negation", [](TFilterConfig &c) { c.bNot = true; }, false},
        {"additions on", [](TFilterConfig &c) { c.bAddFilter = true; }, false},
        {"main join", [](TFilterConfig &c) { c.bAddFilterAnd = false; }, false},
        {"enabled", [](TFilterConfig &c) { c.bEnabled = true; }, false},
        // Both change the lines a slot matches.
        {"join among additions", [](TFilterConfig &c) { c.bAddAnd = false; }, false},
        {"addition switched off", [](TFilterConfig &c) { c.aAddFilter[2].bAct = false; }, false},
        {"addition text", [](TFilterConfig &c) { c.aAddFilter[2].sFilter = QStringLiteral("DEF"); }, false},
        {"last addition case", [](TFilterConfig &c) { c.aAddFilter[5].bCase = true; }, false},
        {"addition negation", [](TFilterConfig &c) { c.aAddFilter[1].bNot = true; }, false},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        TFilterConfig other = base;
        change.apply(other);
        EXPECT_EQ(SameFilterConfig(base, other), change.same);
        EXPECT_EQ(SameFilterConfig(other, base), change.same);
    }
    EXPECT_FALSE(SameAddFilter({QStringLiteral("a"), false, false, true}, {QStringLiteral("A"), false, false, true}));
}

TEST(FilterButtonLook, FollowsTheSlotState)
{
    struct Case
    {
        const char *name;
        bool enabled, fixed, active;
        int count;
        const char *pattern;
        platform::ColorRef background, border;
        bool down, clearActive;
    };
    constexpr platform::ColorRef own = 0x123456;
    const Case cases[] = {
        {"applied with hits", true, false, true, 4, "a", own, 0x38DF00, true, false},
        {"released with hits", true, false, false, 4, "a", own, 0x38DF00, false, false},
        {"frozen", true, true, true, 4, "a", own, 0xFF0000, true, false},
        {"never applied", true, false, false, 0, "a", own, 0x0000FF, false, false},
        {"frozen without hits", true, true, false, 0, "a", own, 0x0000FF, false, false},
        {"applied without hits is released", true, false, true, 0, "a", own, 0x0000FF, false, true},
        {"disabled with pattern", false, false, false, 3, "a", 0xC0C0C0, 0x0000FF, false, false},
        {"disabled without pattern", false, false, false, 0, "", 0xC0C0C0, 0x808080, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFilterConfig slot = initialSlot();
        slot.bEnabled = c.enabled;
        slot.bFixed = c.fixed;
        slot.bActive = c.active;
        slot.iCount = c.count;
        slot.sFilter = QString::fromUtf8(c.pattern);
        slot.BkgndColor = own;
        slot.FontColor = 0x00AA00;
        const FilterButtonLook look = FilterButtonLookOf(7, slot);
        EXPECT_EQ(look.background, c.background);
        EXPECT_EQ(look.border, c.border);
        EXPECT_EQ(look.down, c.down);
        EXPECT_EQ(look.clearActive, c.clearActive);
        EXPECT_EQ(look.captionColor, c.enabled ? 0x00AA00 : DisabledSlotCaptionColor);
        EXPECT_EQ(look.caption, QStringLiteral("07"));
        EXPECT_EQ(look.hint, FormatFilterSlotText(slot));
    }
    EXPECT_EQ(FilterButtonLookOf(15, initialSlot()).caption, QStringLiteral("15"));
    EXPECT_EQ(SearchResultButtonColor(true), 0x80000018u);
    EXPECT_EQ(SearchResultButtonColor(false), 0xC0C0C0u);
}

} // namespace
