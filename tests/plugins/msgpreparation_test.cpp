#include "plugins/msgpreparation.h"

#include "plugins/processorslots.h"

#include "pluginfixture.h"

namespace {

struct Rule
{
    bool active = false;
    bool chars = false;
    std::int32_t count = 0;
    std::vector<std::vector<QString>> rows; // up to 3 rows of up to 3 patterns
};

void applyRule(TAddLineProc &target, const Rule &rule)
{
    target.bActive = rule.active;
    target.bChars = rule.chars;
    target.iChars = rule.count;
    for (std::size_t r = 0; r < rule.rows.size(); ++r)
        for (std::size_t p = 0; p < rule.rows[r].size(); ++p)
            target.msgStr[r][p] = rule.rows[r][p];
}

Rule patterns(std::vector<std::vector<QString>> rows)
{
    return {true, false, 0, std::move(rows)};
}
Rule count(std::int32_t n)
{
    return {true, true, n, {}};
}

} // namespace

using MessagePreparation = PluginTest;

TEST_F(MessagePreparation, RulesCutTheMessageOutOfTheLine)
{
    struct Case
    {
        const char *what;
        QByteArray line;
        Rule prefix, suffix;
        QByteArray expected;
    };
    const Case cases[] = {
        {"no rules: the whole line", "t=1 frame 0A0B", {}, {}, "t=1 frame 0A0B"},
        {"count prefix", "12345ABC", count(5), {}, "ABC"},
        {"count prefix longer than the line", "abc", count(5), {}, ""},
        {"count prefix 0 keeps the line", "abc", count(0), {}, "abc"},
        {"count suffix", "ABCDEF", {}, count(3), "ABC"},
        {"count prefix then suffix", "xxABCDEF", count(2), count(3), "ABC"},
        {"row 0 misses, row 1 restarts from the raw line", "a: 1 b: 2", patterns({{"zz"}, {"b: "}}), {}, "2"},
        {"second pattern found without the first", "head=X tail=Y", patterns({{"nope", "tail="}}), {}, "Y"},
        {"both patterns of a row cut in turn", "k=1 k=2 v", patterns({{"k=", "k="}}), {}, "2 v"},
        {"row with its pattern 0 empty is skipped", "a:b", patterns({{"", "a:"}}), {}, ""},
        {"active pattern prefix without patterns empties", "abc", patterns({}), {}, ""},
        {"pattern suffix", "0A0B END", {}, patterns({{" END"}}), "0A0B"},
        {"suffix row 2 starts again from the raw line", "x:0A0B;z", patterns({{"x:"}}),
         patterns({{"none"}, {"nada"}, {";"}}), "x:0A0B"},
        {"failed prefix made good by a suffix", "0A0B;z", patterns({{"x:"}}), patterns({{";"}}), "0A0B"},
        {"matching prefix, suffix matching nothing", "x:0A0B", patterns({{"x:"}}), patterns({{";"}}), ""},
        {"patterns are case-sensitive", "FRAME 0A", patterns({{"frame "}}), {}, ""},
        {"control characters go", "\t0A\x01" "0B\r", {}, {}, "0A0B"},
        {"only control characters", "\t\x01\x02", {}, {}, ""},
    };
    for (const Case &c : cases) {
        TProfileEntry &profile = addProfile(1);
        applyRule(profile.linePrefix, c.prefix);
        applyRule(profile.lineSuffix, c.suffix);
        EXPECT_EQ(PrepareDecoderMessage(c.line, 1, TProcessorSlot(), {}), c.expected) << c.what;
        FreeProfileList();
        AddNoneProfileEntry();
    }
}

TEST_F(MessagePreparation, NoProfileGivesNothingAndMinusOneTakesTheHexDigits)
{
    EXPECT_TRUE(PrepareDecoderMessage("0A0B", 42, TProcessorSlot(), {}).isEmpty());
    EXPECT_TRUE(PrepareDecoderMessage("0A0B", -1, TProcessorSlot(), {}).isEmpty());
    const TPreparedMessage hex = MessageOfLine("t: A 0b 1 2", -1, TProcessorSlot(), {});
    EXPECT_EQ(hex.Message, "0A0b12");
    EXPECT_EQ(hex.RawLine, "t: A 0b 1 2");
    EXPECT_TRUE(MessageOfLine("", -1, TProcessorSlot(), {}).Message.isEmpty());
}

TEST_F(MessagePreparation, ThePreProcessorGetsTheCutTextAndItsParameters)
{
    TProfileEntry &profile = addProfile(1);
    applyRule(profile.linePrefix, patterns({{"frame "}}));
    profile.sParamPreProc = QStringLiteral("mode=params\r\n<!orig_msg!>");
    TProcessorSlot slot;
    slot.Set(LoadPreProcessorDll(copyOf(sampleProcessor(), "p.so")));
    EXPECT_EQ(PrepareDecoderMessage("t frame 0a0b", 1, slot, {}), "mode=params\r\norigmsg=t frame 0a0b\r\n");
    profile.sParamPreProc.clear();
    EXPECT_EQ(PrepareDecoderMessage("t frame 0a0b", 1, slot, {}), "0A0B");
}

TEST(Placeholders, TemplatesBecomeParameterTexts)
{
    struct Case
    {
        QByteArray templ, message, expected;
    };
    const Case cases[] = {
        {"", "abc", ""},
        {"mode=upper", "abc", "mode=upper\r\n"},
        {"a\nb\rc\r\n", "m", "a\r\nb\r\nc\r\n"},
        {"x <!orig_msg!> y", "ABC", "origmsg=ABC\r\n"},
        {"<!param_hex!>", "m", "0D0A"},
        {"<!orig_msg_hex!>\r\n<!orig_msg!>", "AB", "origmsg=4142\r\norigmsg=4142\r\n"},
        {"<!orig_msg_hex!>\r\n<!orig_msg_hex!>", "A", "origmsg=41\r\norigmsg=3431\r\n"},
        {"k=1\r\n<!param_hex!>", "m", "6B3D310D0A0D0A"},
        // Each test sees the line the test before made, so placeholders in the message count.
        {"<!orig_msg!>", "x<!param_hex!>", "0D0A"},
        {"<!orig_msg!>", "<!orig_msg_hex!>", "origmsg=3C216F7269675F6D73675F686578213E\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceMsgPlaceholders(c.templ, c.message), c.expected) << c.templ.constData();
}
