#include "viewer/xmlview/resulttree.h"
#include "viewer/xmlview/resulttreemodel.h"

#include "xmlfixture.h"

#include "tests/support/namedcases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xmlview {
namespace {

using testsupport::PrintTo;

using testing::XmlFiles;

// Every row in the tree's full order: indentation by depth, then the texts of columns 0 to 5 and
// of the extra columns, parted by "|".
std::vector<std::string> rowsOf(const ResultTree &tree)
{
    std::vector<std::string> rows;
    const int columns = FirstExtraColumn + tree.extraColumnCount();
    for (TreeRow row = tree.messageCount() ? tree.message(0) : TreeRow{}; !row.isNull(); row = tree.nextInOrder(row)) {
        int depth = 0;
        for (TreeRow up = tree.parent(row); !up.isNull(); up = tree.parent(up))
            ++depth;
        QString line(depth * 2, QLatin1Char(' '));
        for (int column = 0; column < columns; ++column)
            line += (column ? QStringLiteral("|") : QString()) + tree.columnText(row, column);
        rows.push_back(line.toStdString());
    }
    return rows;
}

struct TreeCase
{
    const char *name;
    const char *xml; // compact; each case is also read pretty-printed
    BuildOptions options;
    std::vector<std::string> rows;
};

constexpr BuildOptions plainRoot{false, true, true, 500};
constexpr BuildOptions plainNoRoot{false, false, true, 500};
constexpr BuildOptions decoderResult{true, false, true, 500};

class TreeRows : public ::testing::TestWithParam<TreeCase>
{
};

TEST_P(TreeRows, ShowTheRowsAndTextsOfTheRulesInBothLayouts)
{
    const TreeCase &c = GetParam();
    XmlFiles files;
    for (const QByteArray &text : {QByteArray(c.xml), testing::prettyPrinted(c.xml)}) {
        ResultTree tree;
        LoadError error;
        ASSERT_TRUE(tree.load(files.write(QStringLiteral("case.xml"), text), c.options, &error))
            << error.message.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(rowsOf(tree), c.rows) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, TreeRows,
    ::testing::Values(
        // Plain mode with the root shown: one message, so it is built at once; attributes are rows
        // ahead of the element rows; Len of a built row reads a missing datlen as 0.
        TreeCase{"PlainRootIsTheOnlyMessage",
                 R"(<r a="1"><m pos="12.3" datlen="21" dr="d">0A</m><n/></r>)",
                 plainRoot,
                 {"r||0.0| |0001| ",
                  "  a||0.0|1|| ",
                  "  m|12.3|2.5|0A||d",
                  "    pos||0.0|12.3|| ",
                  "    datlen||0.0|21|| ",
                  "    dr||0.0|d|| ",
                  "  n||0.0| || "}},
        // Without the root the messages are its children; text stops an element's rows.
        TreeCase{"PlainMessagesAreTheRootsChildren",
                 R"(<r><a>x<b/></a><c><d>1</d></c></r>)",
                 plainNoRoot,
                 {"a||0.0|x|0001| ", "c||0.0| |0002| ", "  d||0.0|1|| "}},
        // Values: text loses its control characters, CDATA stays as it is; the dummy element is NULL.
        TreeCase{"ValueAndNameRules",
                 "<r><v>a\tb&#10;c</v><w><![CDATA[x\ty]]></w><dummy_tag_inserted_by_qv>1</dummy_tag_inserted_by_qv></r>",
                 plainNoRoot,
                 {"v||0.0|abc|0001| ", "w||0.0|x\ty|0002| ", "NULL||0.0|1|0003| "}},
        // Decoder results: no attribute rows; the request elements and the capital information
        // element are not rows; datlen in bits, or bytes with lenpos; non-digits read as 0.
        TreeCase{"DecoderResultVocabulary",
                 R"(<Res><JQT_RequestAddInfo/><Msg pos="0.0" datlen="16" dr="frame"><a pos="0.0" datlen="12">0A</a>)"
                 R"(<b pos="1.4" datlen="12" lenpos="0.0">0B</b><c datlen="0x10">x</c><d datlen="">y</d></Msg>)"
                 R"(<JQT_RequestInputData>0A0B</JQT_RequestInputData><JQT_INFORMATION/></Res>)",
                 decoderResult,
                 {"Msg|0.0|2.0| |0001|frame", "  a|0.0|1.4|0A|| ", "  b|1.4|12.0|0B|| ", "  c||0.0|x|| ", "  d||0.0|y|| "}},
        // A wrapper with one child is skipped in favour of that child; numbering follows the rows.
        TreeCase{"DecoderResultSkipsWrappers",
                 R"(<Multi><W><Msg datlen="8"><f pos="0.0" datlen="8">01</f></Msg></W><Msg2 datlen="8"><f/><g/></Msg2></Multi>)",
                 decoderResult,
                 {"Msg||1.0| |0001| ", "  f|0.0|1.0|01|| ", "Msg2||1.0| |0002| ", "  f||0.0| || ", "  g||0.0| || "}},
        // Only the capital form of the information element is hidden; any other spelling is a message.
        TreeCase{"InformationInSmallLettersIsAMessage",
                 R"(<R><JQT_Information><x>1</x><y/></JQT_Information><M/></R>)",
                 decoderResult,
                 {"JQT_Information||0.0| |0001| ", "  x||0.0|1|| ", "  y||0.0| || ", "M||0.0| |0002| "}},
        // Extra columns from the first element's pre-processor child; each message takes the
        // values of the information element before it.
        TreeCase{"ExtraColumnsTakeTheValuesBeforeEachMessage",
                 R"(<R><JQT_INFORMATION><JQT_PREPROCESSORADDINFO><Time/><Port/></JQT_PREPROCESSORADDINFO></JQT_INFORMATION>)"
                 R"(<M1/><JQT_INFORMATION><JQT_PREPROCESSORADDINFO><t>10:00</t><p>7</p></JQT_PREPROCESSORADDINFO></JQT_INFORMATION>)"
                 R"(<M2/><JQT_INFORMATION><JQT_PREPROCESSORADDINFO><t>11:00</t></JQT_PREPROCESSORADDINFO></JQT_INFORMATION><M3/></R>)",
                 decoderResult,
                 {"M1||0.0| |0001| | | ", "M2||0.0| |0002| |10:00|7", "M3||0.0| |0003| |11:00| "}}),
    testsupport::CaseName());

class Loading : public ::testing::Test
{
protected:
    XmlFiles files;
    ResultTree tree;
};

TEST_F(Loading, MalformedOrTruncatedXmlGivesTheParsersMessageWithItsLineAndAnEmptyTree)
{
    struct Bad
    {
        QByteArray text;
        int line;
    };
    for (const Bad &bad : {Bad{"<r>\n<a>\n</b>\n</r>\n", 3}, Bad{"<r>\n<m>1</m>\n<m>2", 3}, Bad{"not xml", 1}, Bad{"", 1}}) {
        ASSERT_TRUE(tree.load(files.write("ok.xml", "<r><m/><m/></r>"), plainNoRoot));
        LoadError error;
        EXPECT_FALSE(tree.load(files.write("bad.xml", bad.text), plainNoRoot, &error)) << bad.text.toStdString();
        EXPECT_FALSE(error.message.isEmpty());
        EXPECT_EQ(error.line, bad.line) << error.message.toStdString();
        EXPECT_FALSE(tree.isLoaded());
        EXPECT_EQ(tree.messageCount(), 0);
    }
    LoadError missing;
    EXPECT_FALSE(tree.load(files.folder() + "/none.xml", plainNoRoot, &missing));
    EXPECT_FALSE(missing.message.isEmpty());
}

TEST_F(Loading, FieldsAreBuiltAtLoadOnlyUpToTheThresholdOrForASingleMessage)
{
    QByteArray many = "<r>";
    for (int i = 0; i < 501; ++i)
        many += "<m><f>1</f></m>";
    many += "</r>";
    const QString manyFile = files.write("many.xml", many);

    ASSERT_TRUE(tree.load(manyFile, plainNoRoot));
    EXPECT_EQ(tree.messageCount(), 501);
    EXPECT_EQ(tree.childCount(tree.message(0)), 0);
    EXPECT_TRUE(tree.mayHaveChildren(tree.message(0)));
    EXPECT_EQ(tree.lengthText(tree.message(0)), QString());
    tree.populateAllMessages();
    EXPECT_EQ(tree.childCount(tree.message(500)), 1);

    ASSERT_TRUE(tree.load(manyFile, BuildOptions{false, false, true, 501}));
    EXPECT_EQ(tree.childCount(tree.message(500)), 1);

    ASSERT_TRUE(tree.load(files.write("one.xml", "<r><m><f>1</f></m></r>"), BuildOptions{false, false, false, 0}));
    EXPECT_EQ(tree.childCount(tree.message(0)), 1);
}

TEST_F(Loading, APositionWithoutANumberFailsADecoderResultButNotPlainXml)
{
    const QString file = files.write("pos.xml", R"(<r><m pos="x.1"/><n pos="left"><f pos="12"/></n></r>)");
    LoadError error;
    EXPECT_FALSE(tree.load(file, decoderResult, &error));
    EXPECT_FALSE(tree.isLoaded());
    ASSERT_TRUE(tree.load(file, plainNoRoot));
    EXPECT_EQ(tree.bytePos(tree.message(0)), -1);
    EXPECT_EQ(tree.posText(tree.message(1)), "left");

    // A field's bad position in a decoder result stops its message's build with a fault.
    ASSERT_TRUE(tree.load(files.write("field.xml", R"(<r><m pos="1.0"><f pos="12"/><g/></m><n/></r>)"), decoderResult));
    EXPECT_TRUE(tree.hadFieldFault());
    EXPECT_EQ(tree.childCount(tree.message(0)), 2);
}

TEST_F(Loading, AMessageWithoutLengthGetsItFromItsLastFieldAndNeverFromAnotherMessage)
{
    ASSERT_TRUE(tree.load(files.write("len.xml", R"(<r><m><a pos="0.0" datlen="8"/><b pos="2.3" datlen="5"/></m><n/></r>)"),
                          decoderResult));
    EXPECT_EQ(tree.lengthText(tree.message(0)), "2.5"); // 8 * 2 + 5 bits
    EXPECT_EQ(tree.document().attribute(tree.message(1).node, "datlen"), "0");
}

TEST_F(Loading, ExtraColumnsKnowWhichHaveDataAndTheirWidthHints)
{
    const QByteArray head = R"(<R><JQT_INFORMATION><JQT_PREPROCESSORADDINFO><A WIDTH="12"/><B colwidth="x"/><C/>)"
                            R"(</JQT_PREPROCESSORADDINFO></JQT_INFORMATION>)";
    const QByteArray info = "<JQT_INFORMATION><JQT_PREPROCESSORADDINFO><a>%1</a><b> </b><c>%2</c></JQT_PREPROCESSORADDINFO></JQT_INFORMATION>";
    QByteArray xml = head;
    for (int i = 0; i < 5; ++i)
        xml += "<M/>" + QByteArray(info).replace("%1", "v").replace("%2", i == 4 ? "last" : "");
    xml += "<M/></R>";
    const QString file = files.write("extra.xml", xml);

    ASSERT_TRUE(tree.load(file, decoderResult));
    ASSERT_EQ(tree.extraColumnCount(), 3);
    EXPECT_EQ(tree.extraColumnCaption(0), "A");
    EXPECT_TRUE(tree.extraColumnHasData(0));
    EXPECT_FALSE(tree.extraColumnHasData(1));
    EXPECT_TRUE(tree.extraColumnHasData(2)); // only the last message has it
    EXPECT_EQ(tree.extraColumnValue(5, 2), "last");
    EXPECT_EQ(tree.extraColumnValue(0, 0), " "); // the leading definitions hold no values
    EXPECT_EQ(tree.extraColumnWidthHint(0), 12);
    EXPECT_EQ(tree.extraColumnWidthHint(1), 0);

    ASSERT_TRUE(tree.load(file, plainNoRoot));
    EXPECT_EQ(tree.extraColumnWidthHint(0), 0);
}

TEST_F(Loading, TreeOrderRunsBothWaysOverAttributesAndFields)
{
    ASSERT_TRUE(tree.load(files.write("order.xml", R"(<r><m a="1"><f b="2"><g/></f></m><n/></r>)"), plainNoRoot));
    std::vector<TreeRow> forward;
    for (TreeRow row = tree.message(0); !row.isNull(); row = tree.nextInOrder(row))
        forward.push_back(row);
    ASSERT_EQ(forward.size(), 6u); // m, a, f, b, g, n
    std::vector<TreeRow> backward;
    for (TreeRow row = tree.lastInOrder(); !row.isNull(); row = tree.previousInOrder(row))
        backward.insert(backward.begin(), row);
    EXPECT_EQ(forward, backward);
    for (const TreeRow &row : forward) {
        const TreeRow up = tree.parent(row);
        const TreeRow same = up.isNull() ? tree.message(tree.rowInParent(row)) : tree.child(up, tree.rowInParent(row));
        EXPECT_EQ(same, row);
    }
    EXPECT_EQ(tree.longName(forward[2]), "f");
}

// A view that expands everything keeps a persistent index for, and lays out on its own, every row
// not flagged as never having children: leaves and attribute rows must carry the flag, branches
// and messages whose fields are still unbuilt must not.
TEST(ResultTreeModelFlags, LeavesAndAttributeRowsNeverHaveChildren)
{
    XmlFiles files;
    const QString path = files.write(QStringLiteral("r.xml"),
                                     R"(<R><M pos="0.0"><F pos="0.0">1</F><G/></M><M pos="1.0"><F>2</F><H/></M></R>)");
    struct Case
    {
        bool decoder;
        bool built;
        // Per row in the tree's order: caption, then "+" for a row that may have children.
        std::vector<std::string> rows;
    };
    for (const Case &c : {Case{true, false, {"M+", "M+"}}, Case{true, true, {"M+", "F", "G", "M+", "F", "H"}},
                          Case{false, true, {"M+", "pos", "F+", "pos", "G", "M+", "pos", "F", "H"}}}) {
        SCOPED_TRACE(std::string(c.decoder ? "decoder " : "plain ") + (c.built ? "built" : "unbuilt"));
        ResultTreeModel model;
        ASSERT_TRUE(model.load(path, {c.decoder, false, c.built, 500}));
        std::vector<std::string> rows;
        for (TreeRow row = model.tree().message(0); !row.isNull(); row = model.tree().nextInOrder(row)) {
            const bool never = model.flags(model.indexOf(row)).testFlag(Qt::ItemNeverHasChildren);
            rows.push_back(model.tree().caption(row).toStdString() + (never ? "" : "+"));
        }
        EXPECT_EQ(rows, c.rows);
    }
}

} // namespace
} // namespace xmlview
