#include "sharedforms/datadefs.h"
#include "sharedforms/waitnesting.h"
#include "platform/keysim.h"
#include "scriptedmsgdialog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using platform::rgb;

namespace {

struct KeyEvent
{
    std::uint16_t key;
    bool down;
    bool extended;
    friend bool operator==(const KeyEvent &, const KeyEvent &) = default;
};

std::ostream &operator<<(std::ostream &os, const KeyEvent &e)
{
    return os << std::hex << "$" << e.key << (e.down ? " down" : " up") << (e.extended ? " ext" : "");
}

class RecordingSink : public platform::KeyEventSink
{
public:
    bool keyEvent(std::uint16_t virtualKey, bool down, bool extended) override
    {
        events.push_back({virtualKey, down, extended});
        return virtualKey != failingKey;
    }
    std::vector<KeyEvent> events;
    std::uint16_t failingKey = 0;
};

constexpr std::uint16_t VK_C = 0x43;
constexpr std::uint16_t VK_RIGHT = 0x27;

} // namespace

TEST(DataDefs, ContrastTextColorPicksTheReadableOne)
{
    const platform::ColorRef white = rgb(255, 255, 255), black = 0;
    struct Case { platform::ColorRef background; platform::ColorRef text; };
    const Case cases[] = {
        {rgb(0, 0, 0), white},       {rgb(255, 255, 255), black}, {rgb(0, 255, 0), black}, // green 212
        {rgb(0, 0, 255), white},     {rgb(255, 0, 0), white},                              // blue 66, red 125
        {rgb(128, 128, 128), white}, {rgb(129, 129, 129), black},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ContrastTextColor(c.background), c.text) << std::hex << c.background;
    // System colours are resolved first.
    const platform::ColorRef window = platform::systemColor(platform::SystemColor::Window);
    EXPECT_EQ(ContrastTextColor(window), ContrastTextColor(platform::resolveColor(window)));
}

TEST(DataDefs, GetLineRecordLeavesTheRecordAloneOutOfRange)
{
    const TStringObject sentinel{7, 8, 9, 10, 11};
    TStringObject record = sentinel;
    EXPECT_FALSE(GetLineRecord(0, record)) << "no lines loaded";
    EXPECT_EQ(record, sentinel);

    LineRecords = {{0, 0, 0, 0, 1}, {1, 5, SlotMaskBit(3), AreaMarkMaskBit, 1}};
    EXPECT_TRUE(GetLineRecord(1, record));
    EXPECT_EQ(record, LineRecords[1]);
    record = sentinel;
    EXPECT_FALSE(GetLineRecord(2, record));
    EXPECT_FALSE(GetLineRecord(0xFFFFFFFFu, record));
    EXPECT_EQ(record, sentinel);
    FreeSharedGlobals();
}

TEST(DataDefs, MaskBitsOfSlotsAndMarks)
{
    EXPECT_EQ(SlotMaskBit(1), 0x1u);
    EXPECT_EQ(SlotMaskBit(15), 0x4000u);
    EXPECT_EQ(AllSlotMaskBits, 0x7FFFu);
    EXPECT_EQ(ContextAfterMaskBit | ContextBeforeMaskBit | AreaMarkMaskBit, 0xB0000000u);
}

TEST(DataDefs, IdCountersReturnThenIncrease)
{
    // The counters are the program's globals: start from a fresh program's values, whatever ran before.
    FltFileIdCounter = DecoderIdCounter = PreprocIdCounter = ResultViewerIdCounter = ProfileIdCounter = 0;
    EXPECT_EQ(NextFilterFileId(), 0);
    EXPECT_EQ(NextFilterFileId(), 1);
    EXPECT_EQ(NextDecoderId(), 0);
    DecoderIdCounter = 41; // as a list loader leaves it
    EXPECT_EQ(NextDecoderId(), 41);
    EXPECT_EQ(DecoderIdCounter, 42);
    // Processor id 0 names no usable processor: the first new processor is numbered 1.
    EXPECT_EQ(NextPreprocId(), 1);
    EXPECT_EQ(NextPreprocId(), 2);
    EXPECT_EQ(NextResultViewerId(), 0);
    EXPECT_EQ(NextResultViewerId(), 1);
    EXPECT_EQ(FltFileIdCounter, 2);
    EXPECT_EQ(ProfileIdCounter, 0);
}

TEST(DataDefs, SimulateKeyPressWrapsTheKeyInItsModifiers)
{
    struct Case { std::uint16_t key; TShiftState shift; bool extended; std::vector<KeyEvent> events; };
    const Case cases[] = {
        {VK_C, ssCtrl, false, {{VK_CONTROL, true, false}, {VK_C, true, false}, {VK_C, false, false}, {VK_CONTROL, false, false}}},
        {VK_C, {}, false, {{VK_C, true, false}, {VK_C, false, false}}},
        {VK_RIGHT, ssAlt | ssShift | ssCtrl, true,
         {{VK_CONTROL, true, false}, {VK_SHIFT, true, false}, {VK_MENU, true, false}, {VK_RIGHT, true, true},
          {VK_RIGHT, false, true}, {VK_MENU, false, false}, {VK_SHIFT, false, false}, {VK_CONTROL, false, false}}},
    };
    for (const Case &c : cases) {
        RecordingSink sink;
        EXPECT_TRUE(SimulateKeyPress(sink, c.key, c.shift, c.extended));
        EXPECT_EQ(sink.events, c.events);
    }
}

TEST(DataDefs, SimulateKeyPressReleasesModifiersAfterAFailure)
{
    RecordingSink sink;
    sink.failingKey = VK_C;
    EXPECT_FALSE(SimulateKeyPress(sink, VK_C, ssCtrl, false));
    ASSERT_EQ(sink.events.size(), 4u);
    EXPECT_EQ(sink.events.back(), (KeyEvent{VK_CONTROL, false, false}));
}

TEST(WaitNesting, InnerLevelsOnlyCount)
{
    std::int32_t count = 0;
    WaitNesting levels(count);
    EXPECT_TRUE(levels.open(true));
    EXPECT_TRUE(levels.open(true));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(levels.close()) << "the inner close keeps the window";
    EXPECT_TRUE(levels.close());
    EXPECT_EQ(count, 0);
}

TEST(WaitNesting, LevelWithHiddenAnchorNeverEndsAnotherLevel)
{
    std::int32_t count = 0;
    WaitNesting levels(count);
    EXPECT_FALSE(levels.open(false));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(levels.close());
    EXPECT_EQ(count, 0) << "the count does not go below 0";

    // After that skipped pair, an outer level must survive an inner pair.
    levels.open(true);
    levels.open(true);
    EXPECT_FALSE(levels.close());
    EXPECT_EQ(count, 1);

    // A skipped level inside a counted one.
    levels.open(false);
    EXPECT_FALSE(levels.close());
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(levels.close());

    // A counted level inside a skipped one closes its window when it ends.
    levels.open(false);
    levels.open(true);
    EXPECT_TRUE(levels.close());
    EXPECT_TRUE(levels.close());
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(levels.close()) << "an unmatched close changes nothing";
    EXPECT_EQ(count, 0);
}

TEST(DataDefs, FreeSharedGlobalsReleasesTheManagedOnes)
{
    LineRecords.resize(10);
    FilterResult = {1, 2};
    SearchResult = {3};
    TempFolder = "/tmp/x/";
    ViewerExePath = "/usr/bin/viewer";
    RecentFiles = QStringList{"a.log"};
    DecodingTexts = QList<QByteArray>{"<x/>"};
    FreeSharedGlobals();
    EXPECT_TRUE(LineRecords.empty() && FilterResult.empty() && SearchResult.empty());
    EXPECT_TRUE(TempFolder.isEmpty() && ViewerExePath.isEmpty());
    EXPECT_TRUE(RecentFiles.isEmpty() && DecodingTexts.isEmpty());
}

TEST(ScriptedMsgDialog, AnswersAndRecordsEachQuestion)
{
    ScriptedMsgDialog script;
    script.answer(7).answer(1);
    EXPECT_EQ(MsgDialog(3, "Corvana64", "Replace or add?", "Replace", "Add", "Cancel", -1, -1, 0, 2), 7);
    EXPECT_EQ(MsgDialog(1, "Corvana64", "failed", "OK", "", "", 0, 0, 0, 1), 1);
    ASSERT_EQ(script.questions().size(), 2u);
    const MsgDialogQuestion &q = script.questions()[0];
    EXPECT_EQ(q.DlgType, 3);
    EXPECT_EQ(q.Title, "Corvana64");
    EXPECT_EQ(q.Text, "Replace or add?");
    EXPECT_EQ(QStringList({q.Caption1, q.Caption2, q.Caption3}), QStringList({"Replace", "Add", "Cancel"}));
    EXPECT_EQ(std::tie(q.Glyph1, q.Glyph2, q.Glyph3, q.FocusButton), std::make_tuple(-1, -1, 0, 2));
}

TEST(ScriptedMsgDialog, FailsOnQuestionsOrAnswersLeftOver)
{
    ScriptedMsgDialog script;
    std::int32_t result = 0;
    EXPECT_NONFATAL_FAILURE(result = MsgDialog(0, "Corvana64", "surprise", "OK", "", "", 0, 0, 0, 1),
                            "unexpected message dialog");
    EXPECT_EQ(result, 2) << "an unscripted question is answered no";
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMsgDialog unused;
            unused.answer(1);
        },
        "never asked for");
    // The inner script has given the questions back to the outer one.
    EXPECT_NONFATAL_FAILURE(MsgDialog(0, "Corvana64", "again", "OK", "", "", 0, 0, 0, 1), "again");
    EXPECT_EQ(script.questions().size(), 2u);
}
