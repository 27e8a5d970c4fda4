#include "plugins/resultbytes.h"
#include "plugins/resultxml.h"

#include <gtest/gtest.h>

using namespace results;

namespace {

const char *const TwoFields = R"(<R><Msg pos="0.0" datlen="16"><a pos="0.0" datlen="8" dr="first">0A</a>)"
                              R"(<b pos="1.0" datlen="8">0B</b></Msg><JQT_RequestInputData>0A0B</JQT_RequestInputData></R>)";

ResultTree load(const QByteArray &Xml, int Rows = 1)
{
    QString error;
    std::optional<ResultTree> tree = ResultTree::Load(Xml, Rows, &error);
    EXPECT_TRUE(tree) << error.toStdString();
    return tree ? std::move(*tree) : *ResultTree::Load("<none/>", 0);
}

// The row whose Parameter column reads Name, searched depth first.
std::uint32_t rowNamed(const ResultTree &Tree, const QString &Name)
{
    for (std::uint32_t r = 0; r != None && r < Tree.RowCount(); r = Tree.NextRow(r))
        if (Tree.CellText(r, 1) == Name)
            return r;
    return None;
}

} // namespace

TEST(ResultXml, OneMessageWithFieldsAndInputDataAfterIt)
{
    ResultTree tree = load(TwoFields);
    ASSERT_EQ(tree.TopLevelCount(), 1u);
    EXPECT_EQ(tree.CellText(0, 0), "0001");
    EXPECT_EQ(tree.CellText(0, 1), "Msg");
    EXPECT_EQ(tree.CellText(0, 3), "2.0");
    ASSERT_EQ(tree.Row(0).childCount, 2u);
    const std::uint32_t b = tree.Child(0, 1);
    EXPECT_EQ(tree.CellText(b, 1), "b");
    EXPECT_EQ(tree.CellText(b, 3), "1.0");
    EXPECT_EQ(tree.CellText(b, 4), "0B");
    EXPECT_EQ(tree.CellText(b, 5), " ");
    EXPECT_EQ(tree.CellText(tree.Child(0, 0), 5), "first");
    EXPECT_EQ(tree.RowInputHex(b), "0A0B");
    EXPECT_EQ(MarkRowBytes(tree, b), (ByteViewCommand{1, true, 0, 1}));
    EXPECT_EQ(MarkRowBytes(tree, 0), (ByteViewCommand{0, true, ParentRowFlag, 2}));
}

TEST(ResultXml, InputDataBeforeTheOnlyMessageIsNotLinked)
{
    ResultTree tree = load(R"(<R><JQT_RequestInputData>0A0B</JQT_RequestInputData><Msg pos="0.0"><a pos="0.0" datlen="8"/></Msg></R>)");
    EXPECT_EQ(tree.RowInputHex(0), "");
}

TEST(ResultXml, MissingPosAndDatLenAreDerivedFromTheFields)
{
    ResultTree tree = load(R"(<R><Msg><a pos="0.0" datlen="8">0A</a><b pos="1.0" datlen="8">0B</b></Msg></R>)");
    EXPECT_EQ(tree.CellText(0, 2), "0.0");
    EXPECT_EQ(tree.Row(0).bytePos, 0);
    EXPECT_EQ(tree.CellText(0, 3), "2.0"); // 8 x byte 1 + 8 bits
    // A group without attributes spans its fields; a leaf without "datlen" gets its bit offset.
    ResultTree nested = load(R"(<R><M pos="0.0"><g><x pos="2.0" datlen="4"/><y pos="2.4" datlen="12"/></g><z pos="4.3"/></M></R>)");
    const std::uint32_t g = rowNamed(nested, "g");
    EXPECT_EQ(nested.CellText(g, 2), "2.0");
    EXPECT_EQ(nested.CellText(g, 3), "2.0"); // 8x2 + 4 + 12 - 16 = 16 bits
    EXPECT_EQ(nested.CellText(rowNamed(nested, "z"), 3), "0.3");
}

TEST(ResultXml, AttributeReadingRules)
{
    struct Case { const char *attributes; const char *pos; const char *len; const char *dr; };
    const Case cases[] = {
        {R"(pos="1.0" datlen="21")", "1.0", "2.5", " "},
        {R"(pos="1.0" datlen="abc")", "1.0", "0.0", " "},
        {R"(pos="1.0" datlen="")", "1.0", "0.0", " "},
        {R"(pos="1.0" datlen="-8")", "1.0", "536870911.0", " "},
        {R"(pos="3.0" datlen="8" dr="")", "3.0", "1.0", ""},
        {R"(pos="3.0" datlen="8" dr="a &amp; b")", "3.0", "1.0", "a & b"},
    };
    for (const Case &c : cases) {
        const QByteArray xml = QByteArray("<R><M pos=\"0.0\" datlen=\"8\"><f ") + c.attributes + ">01</f><g/></M></R>";
        ResultTree tree = load(xml);
        const std::uint32_t f = tree.Child(0, 0);
        EXPECT_EQ(tree.CellText(f, 2), c.pos) << c.attributes;
        EXPECT_EQ(tree.CellText(f, 3), c.len) << c.attributes;
        EXPECT_EQ(tree.CellText(f, 5), c.dr) << c.attributes;
    }
}

TEST(ResultXml, ByteSpanTable)
{
    struct Case { std::int32_t bits; int bit; std::uint32_t span; };
    const Case cases[] = {{4, 5, 2}, {4, 4, 1}, {8, 3, 1}, {16, 0, 2}, {0, 0, 1}, {1, 7, 1}, {2, 7, 2}, {12, 6, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(ByteSpan(c.bits, c.bit), c.span) << c.bits << " bits at bit " << c.bit;
}

TEST(ResultXml, PosReading)
{
    EXPECT_EQ(PosByte("12.3"), 12);
    EXPECT_EQ(PosBit("12.3"), 3);
    EXPECT_FALSE(PosByte("12"));
    EXPECT_FALSE(PosByte("x.3"));
    EXPECT_FALSE(PosBit("2.x"));
    // A message whose "pos" is unreadable makes the result unreadable.
    EXPECT_FALSE(ResultTree::Load(R"(<R><M pos="12"/></R>)", 1));
    EXPECT_FALSE(ResultTree::Load("<R><M>", 1));
}

TEST(ResultXml, UnreadableFieldPosStopsThatMessageOnceAndKeepsItsRows)
{
    std::optional<ResultTree> tree = ResultTree::Load(R"(<R><M pos="0.0"><a pos="0.0" datlen="8"/><b pos="x.0"/><c pos="2.0"/></M></R>)", 150);
    ASSERT_TRUE(tree);
    EXPECT_FALSE(tree->PopulateRow(0));
    EXPECT_EQ(tree->Row(0).childCount, 2u); // a, and b where it stopped
    EXPECT_TRUE(tree->PopulateRow(0));      // not made a second time
    EXPECT_EQ(tree->Row(0).childCount, 2u);
    EXPECT_TRUE(tree->HasCutRows());
    EXPECT_EQ(tree->CellText(0, 3), ""); // never shown as complete

    // Inside a group: the group and the message are cut, the fields before stay whole.
    ResultTree nested = load(R"(<R><M pos="0.0"><g><x pos="1.0" datlen="8"/><y pos="x.1"/></g><z pos="3.0"/></M></R>)");
    EXPECT_TRUE(nested.HasCutRows());
    EXPECT_EQ(nested.CellText(rowNamed(nested, "g"), 3), "");
    EXPECT_EQ(nested.CellText(0, 3), "");
    EXPECT_EQ(nested.CellText(rowNamed(nested, "x"), 3), "1.0");
    EXPECT_EQ(rowNamed(nested, "z"), None);
    EXPECT_FALSE(load(TwoFields).HasCutRows());
}

TEST(ResultXml, EncodingDeclarationsAreFoundAndResultsReadAsUtf8)
{
    struct Case
    {
        const char *name;
        QByteArray xml;
        QByteArray encoding;
        QByteArray utf8; // the whole text as UTF-8
    };
    const Case cases[] = {
        {"None", "<a>caf\xC3\xA9</a>", "", "<a>caf\xC3\xA9</a>"},
        {"NoneNotUtf8", "<a>caf\xE9 \x80</a>", "", "<a>caf\xC3\xA9 \xE2\x82\xAC</a>"},
        {"VersionOnly", "<?xml version=\"1.0\"?><a/>", "", "<?xml version=\"1.0\"?><a/>"},
        {"Latin1", "<?xml version=\"1.0\" encoding = 'ISO-8859-1'?><a>\xE9\x80</a>", "ISO-8859-1",
         "<?xml version=\"1.0\" encoding = 'ISO-8859-1'?><a>\xC3\xA9\xC2\x80</a>"},
        {"Windows1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80</a>", "windows-1252",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE2\x82\xAC</a>"},
        // A byte-order mark says UTF-8 whatever the declaration names.
        {"BomOverDeclaration", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE2\x82\xAC</a>",
         "windows-1252", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE2\x82\xAC</a>"},
        {"Utf8", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xC3\xA9</a>", "utf-8",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xC3\xA9</a>"},
        {"NotADeclaration", "<?xml-stylesheet encoding=\"x\"?><a/>", "", "<?xml-stylesheet encoding=\"x\"?><a/>"},
        {"UnknownEncoding", "<?xml version=\"1.0\" encoding=\"no-such\"?><a>\xE9</a>", "no-such",
         "<?xml version=\"1.0\" encoding=\"no-such\"?><a>\xE9</a>"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DeclaredEncoding(c.xml), c.encoding) << c.name;
        EXPECT_EQ(ResultTextAsUtf8(c.xml), c.utf8) << c.name;
    }
}

TEST(ResultXml, LongTextsAreShownCutWithANote)
{
    EXPECT_EQ(ShownText("abc", 3), "abc");
    EXPECT_EQ(ShownText("abcd", 3), "abc" + CutNote(4));
    // A cut never splits a character: the e-acute goes whole.
    EXPECT_EQ(ShownText("a\xC3\xA9" "b", 2), "a" + CutNote(4));
    EXPECT_EQ(ShownText("a\xC3\xA9" "b", 3), QString("a") + QChar(0xE9) + CutNote(4));
    EXPECT_EQ(WithLongLinesCut("ab\ncdef\nxy", 2), ("ab\ncd" + CutNote(4) + "\nxy").toUtf8());
    EXPECT_EQ(WithLongLinesCut("ab\n", 2), "ab\n");

    struct Case
    {
        const char *value;
        int mode;
        std::optional<QString> shown;
    };
    const Case cases[] = {
        {"414", 0, "414"},
        {"41424344", 0, "414" + CutNote(8, true)},
        {"41424344", 1, "ABC" + CutNote(8, true)},
        {"41420A44", 2, "AB" + QString(QChar(127)) + CutNote(8, true)},
        {"414243", 1, "ABC"},
        {"4G4243", 1, std::nullopt},
        {"C3A9C3A9", 1, QString(QChar(0xE9)) + CutNote(8, true)}, // three bytes shown: the second character would split
    };
    for (const Case &c : cases)
        EXPECT_EQ(ValueBoxText(c.value, c.mode, 3), c.shown) << c.value << " mode " << c.mode;
    EXPECT_EQ(DescriptionText("one\\ntwo", 6), "one\r\nt" + CutNote(8, true));
}

TEST(ResultXml, BookkeepingElementsAndNames)
{
    ResultTree tree = load(R"(<R><JQT_INFORMATION><JQT_PREPROCESSORADDINFO/></JQT_INFORMATION>)"
                           R"(<jqt_requestaddinfo>x</jqt_requestaddinfo><JQT_Information pos="0.0"/>)"
                           R"(<dummy_tag_inserted_by_qv pos="1.0"/></R>)", 3);
    EXPECT_EQ(tree.CellText(0, 1), "JQT_Information");
    EXPECT_EQ(tree.CellText(1, 1), "NULL");
    EXPECT_EQ(tree.CellText(2, 0), "0000"); // an empty top-level row
    EXPECT_EQ(tree.CellText(2, 1), "");
}

TEST(ResultXml, WrapperNumbersResultsAndOtherCaseIsOneResult)
{
    const QByteArray two = R"(<Multi_Decoder_Result><R1><A pos="0.0"/></R1><R2><B pos="0.0"/></R2></Multi_Decoder_Result>)";
    ResultTree tree = load(two, 2);
    EXPECT_EQ(tree.CellText(0, 0), "0001");
    EXPECT_EQ(tree.CellText(1, 0), "0002");
    EXPECT_EQ(tree.CellText(1, 1), "B");
    // Results of two children each, so that neither is taken for a wrapper message.
    const QByteArray other = R"(<multi_decoder_result><R1><A/><X/></R1><R2><B/><X/></R2></multi_decoder_result>)";
    ResultTree one = load(other, 2);
    EXPECT_EQ(one.CellText(0, 1), "R1");
    EXPECT_EQ(one.CellText(1, 1), "R2");
}

TEST(ResultXml, InputDataStaysWithItsOwnResult)
{
    // The second result names its input before its message: the first result's row keeps its own.
    ResultTree tree = load("<Multi_Decoder_Result>"
                           "<R1><A pos=\"0.0\" datlen=\"8\"/><JQT_RequestInputData>11</JQT_RequestInputData></R1>"
                           "<R2><JQT_RequestInputData>22</JQT_RequestInputData><B pos=\"0.0\" datlen=\"8\"/></R2>"
                           "<R3><JQT_RequestInputData>33</JQT_RequestInputData><C pos=\"0.0\"/></R3>"
                           "</Multi_Decoder_Result>",
                           3);
    EXPECT_EQ(tree.RowInputHex(0), "11");
    EXPECT_EQ(tree.RowInputHex(1), "22"); // linked when the next result begins
    EXPECT_EQ(tree.RowInputHex(2), "");   // the last child of the last result
}

TEST(ResultXml, RowsShownAndBuiltByCount)
{
    // One row for a window per result: the second message is not shown.
    EXPECT_EQ(load(R"(<R><A pos="0.0"/><B pos="1.0"/></R>)", 1).TopLevelCount(), 1u);
    QByteArray many = "<Multi_Decoder_Result>";
    for (int i = 0; i < 150; ++i)
        many += "<R><M pos=\"0.0\"><f pos=\"0.0\" datlen=\"8\">00</f><g pos=\"1.0\" datlen=\"8\">01</g></M></R>";
    many += "</Multi_Decoder_Result>";
    ResultTree lazy = load(many, 150);
    EXPECT_FALSE(lazy.Row(7).built);
    EXPECT_EQ(lazy.CellText(7, 3), ""); // Len stays empty until the row is built
    EXPECT_TRUE(lazy.MayHaveChildren(7));
    EXPECT_TRUE(lazy.PopulateRow(7));
    EXPECT_EQ(lazy.CellText(7, 3), "2.0");
    ResultTree eager = load(QByteArray(many).replace("150", "3"), 100);
    EXPECT_TRUE(eager.Row(99).built);
}

TEST(ResultXml, WrapperMessageMixedContentAndValues)
{
    ResultTree wrapped = load(R"(<R><Outer><Inner pos="0.0"><f pos="0.0" datlen="8"/></Inner></Outer></R>)");
    EXPECT_EQ(wrapped.CellText(0, 1), "Inner");
    ResultTree mixed = load(R"(<R><M pos="0.0"><f pos="0.0">text<g pos="1.0"/></f><c><![CDATA[a)" "\t\n" R"(b]]></c><e><x/></e></M></R>)");
    const std::uint32_t f = rowNamed(mixed, "f");
    EXPECT_EQ(mixed.CellText(f, 4), "text");
    EXPECT_EQ(mixed.Row(f).childCount, 0u);
    EXPECT_EQ(mixed.CellText(rowNamed(mixed, "c"), 4), "ab");
    EXPECT_EQ(mixed.CellText(rowNamed(mixed, "e"), 4), " ");
    // Whitespace between elements is no child; a whitespace-only content is the value.
    ResultTree spaced = load("<R>\n  <M pos=\"0.0\">\n    <f pos=\"0.0\">  </f>\n    <g/>\n  </M>\n</R>");
    EXPECT_EQ(spaced.CellText(0, 1), "M");
    EXPECT_EQ(spaced.CellText(spaced.Child(0, 0), 4), "  ");
}

TEST(ResultBytes, SelectRowAtOffsetTable)
{
    // Fields cover bytes 0-1 and 5-6; the group g holds the leaves g1 (7) and g2 (8).
    ResultTree tree = load(R"(<R><M pos="0.0" datlen="72"><a pos="0.0" datlen="16"/><b pos="5.0" datlen="16"/>)"
                           R"(<g pos="7.0" datlen="16"><g1 pos="7.0" datlen="8"/><g2 pos="8.0" datlen="8"/></g></M></R>)");
    struct Case { std::uint32_t offset; const char *row; ByteViewCommand command; };
    const Case cases[] = {
        {0, "a", {0, false, 0, 2}},
        {1, "a", {0, false, 0, 2}},
        {3, "", {2, false, GapFlag, 3}},
        {5, "b", {5, false, 0, 2}},
        {7, "g1", {7, false, 0, 1}}, // the first leaf of a group
        {8, "g2", {8, false, 0, 1}},
        {12, "", {12, false, TailFlag, 1}},
    };
    for (const Case &c : cases) {
        const std::optional<OffsetSelection> s = SelectRowAtOffset(tree, 1, c.offset);
        ASSERT_TRUE(s) << c.offset;
        EXPECT_EQ(s->row == None ? QString() : tree.CellText(s->row, 1), c.row) << c.offset;
        EXPECT_EQ(s->command, c.command) << c.offset;
    }
    EXPECT_FALSE(SelectRowAtOffset(tree, 2, 0)); // no rows of that result
}

TEST(ResultBytes, MarkRowBytesTable)
{
    ResultTree tree = load(R"(<R><M pos="0.0"><a pos="2.0" datlen="16"/><b pos="3.5" datlen="4"/><c pos="3.x" datlen="4"/>)"
                           R"(<d datlen="8"/><e pos="9.0" datlen="800000"/></M></R>)");
    EXPECT_EQ(MarkRowBytes(tree, rowNamed(tree, "a")), (ByteViewCommand{2, true, 0, 2}));
    EXPECT_EQ(MarkRowBytes(tree, rowNamed(tree, "b")), (ByteViewCommand{3, true, 0, 2}));
    EXPECT_FALSE(MarkRowBytes(tree, rowNamed(tree, "c")));
    EXPECT_EQ(MarkRowBytes(tree, rowNamed(tree, "d")), (ByteViewCommand{0, true, 0, 1}));
    // A length past 16 bits goes whole.
    EXPECT_EQ(MarkRowBytes(tree, rowNamed(tree, "e")), (ByteViewCommand{9, true, 0, 100000}));
}

TEST(ResultBytes, ValueConversions)
{
    EXPECT_EQ(HexToText("41420A"), QString("AB\n"));
    EXPECT_EQ(HexToAscii("41420A"), QString("AB") + QChar(127));
    EXPECT_EQ(HexToAscii("E94"), QString(QChar(0xE9)));
    EXPECT_EQ(HexToText("C3A9"), QString(QChar(0xE9)));
    EXPECT_FALSE(HexToText("4G"));
    EXPECT_FALSE(HexToAscii("zz"));
    EXPECT_EQ(DescriptionText("one\\ntwo"), "one\r\ntwo");
    // A CDATA value is shown without its control characters.
    ResultTree tree = load("<R><M><c><![CDATA[a\t\nb]]></c><d/></M></R>");
    EXPECT_EQ(tree.CellText(rowNamed(tree, "c"), 4), "ab");
}
