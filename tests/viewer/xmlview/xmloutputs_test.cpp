#include "viewer/xmlview/filtermatch.h"
#include "viewer/xmlview/longnametree.h"
#include "viewer/xmlview/nodedetails.h"
#include "viewer/xmlview/p_xml2html.h"
#include "viewer/xmlview/resultstatistics.h"
#include "viewer/xmlview/resultxmlwriter.h"
#include "viewer/xmlview/treesearch.h"

#include "xmlfixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace xmlview {
namespace {

using testing::XmlFiles;

const QByteArray decoderResult = R"(<Result>
<JQT_RequestInputData>01 02 0a-F</JQT_RequestInputData>
<JQT_RequestAddInfo><T1>first\nsecond</T1><L7>linked</L7></JQT_RequestAddInfo>
<Msg pos="0.0" datlen="16"><A pos="0.0" datlen="8" TextId="T1" LinkId2="L7" dr="a field">41</A></Msg>
<jqt_information><_statistics><INPUT_DATA_LENGTH>90</INPUT_DATA_LENGTH><analyzed_data_length>80</analyzed_data_length>
  <ERROR_CODE>0</ERROR_CODE><ERROR_DESCRIPTION>none</ERROR_DESCRIPTION></_statistics></jqt_information>
<Msg pos="0.0" datlen="8"><B pos="0.0" datlen="8">42</B></Msg>
<JQT_INFORMATION><Other/></JQT_INFORMATION>
<JQT_INFORMATION><_STATISTICS><INPUT_DATA_LENGTH>100</INPUT_DATA_LENGTH><ANALYZED_DATA_LENGTH>90</ANALYZED_DATA_LENGTH>
  </_STATISTICS></JQT_INFORMATION>
<Msg pos="0.0" datlen="8"><C pos="0.0" datlen="8">43</C></Msg>
</Result>)";

class XmlOutputs : public ::testing::Test
{
protected:
    ResultTree &load(const QByteArray &xml, bool decoder = true, bool root = true)
    {
        BuildOptions options;
        options.decoderResultMode = decoder;
        options.root = root;
        EXPECT_TRUE(tree.load(files.write(QStringLiteral("result.xml"), xml), options));
        return tree;
    }
    TreeRow firstField(int message) { return tree.child(tree.message(message), 0); }

    XmlFiles files;
    ResultTree tree;
};

TEST_F(XmlOutputs, AttributeInformationOfDecoderResultsAndOfPlainXml)
{
    load(decoderResult);
    EXPECT_EQ(BuildAttributeInfo(tree, firstField(0)), QStringLiteral("first\\nsecond\nlinked\n"));
    EXPECT_EQ(withLineBreaks(QStringLiteral("first\\nsecond")), QStringLiteral("first\nsecond"));
    EXPECT_EQ(BuildAttributeInfo(tree, firstField(1)), QString());
    load(R"(<R><M a="1" b="x y"/></R>)", false, false);
    EXPECT_EQ(BuildAttributeInfo(tree, tree.message(0)), QStringLiteral("a : 1\nb : x y\n"));
}

TEST_F(XmlOutputs, HexPairsShownAsTextAndAscii)
{
    struct Case
    {
        const char *hex;
        bool ascii;
        std::optional<QString> shown;
    };
    const Case cases[] = {
        {"414243", false, QStringLiteral("ABC")},
        {"410A42", false, QStringLiteral("A\nB")},
        {"410A42", true, QStringLiteral("A\x7f" "B")},
        {"4142F", false, QStringLiteral("AB")}, // a single digit at the end is dropped
        {"e4", false, QStringLiteral("\u00e4")},
        {"", false, QString()},
        {"41G2", false, std::nullopt},
        {"41 42", true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(hexPairsAsText(QLatin1String(c.hex), c.ascii), c.shown);
    }
}

TEST_F(XmlOutputs, InputDataBecomesEvenHexDigits)
{
    load(decoderResult);
    EXPECT_EQ(inputDataHex(tree), QStringLiteral("001020aF"));
    load(R"(<R><M pos="0.0"/></R>)");
    EXPECT_EQ(inputDataHex(tree), QString());
}

TEST_F(XmlOutputs, StatisticsComeFromTheFirstInformationElementAfterTheMessage)
{
    load(decoderResult);
    const std::optional<ResultStatistics> first = ReadStatistics(tree.document(), tree.message(0).node);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->inputDataLength, QStringLiteral("90"));
    EXPECT_EQ(first->analyzedDataLength, QStringLiteral("80"));
    EXPECT_EQ(first->errorCode, QStringLiteral("0"));
    EXPECT_EQ(first->errorDescription, QStringLiteral("none"));
    EXPECT_EQ(shownAnalyzedLength(*first), QStringLiteral("80"));
    // The information element in small letters is a message of its own; one without statistics
    // is passed over.
    EXPECT_EQ(tree.caption(tree.message(1)), QStringLiteral("jqt_information"));
    const std::optional<ResultStatistics> second = ReadStatistics(tree.document(), tree.message(2).node);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->inputDataLength, QStringLiteral("100"));
    // 90 of 100 analyzed stays 90: the lengths compare as numbers.
    EXPECT_EQ(shownAnalyzedLength(*second), QStringLiteral("90"));
    EXPECT_EQ(shownAnalyzedLength({QStringLiteral("100"), QStringLiteral("120"), {}, {}}), QStringLiteral("100"));
    // Statistics before a message are not its own.
    EXPECT_FALSE(ReadStatistics(tree.document(), tree.message(3).node).has_value());
}

TEST_F(XmlOutputs, StatisticsOfAWrappedMessageFollowTheWrapper)
{
    load(R"(<R><W><M pos="0.0"/></W><JQT_INFORMATION><_STATISTICS><ERROR_CODE>7</ERROR_CODE></_STATISTICS></JQT_INFORMATION></R>)", true, false);
    ASSERT_EQ(tree.caption(tree.message(0)), QStringLiteral("M"));
    const std::optional<ResultStatistics> statistics = ReadStatistics(tree.document(), tree.message(0).node);
    ASSERT_TRUE(statistics.has_value());
    EXPECT_EQ(statistics->errorCode, QStringLiteral("7"));
}

TEST_F(XmlOutputs, SavedResultReadsBackWithTheComputedLengths)
{
    load(R"(<R><M pos="0.0"><F pos="2.0" datlen="12" dr="a &amp; &quot;b&quot;">x &lt; y</F><![CDATA[<raw>]]><!--note--></M></R>)");
    const QString saved = files.folder() + QStringLiteral("/saved.xml");
    QString why;
    ASSERT_TRUE(saveResultXml(tree.document(), saved, &why)) << why.toStdString();
    ResultTree again;
    BuildOptions options;
    options.decoderResultMode = true;
    ASSERT_TRUE(again.load(saved, options));
    const TreeRow message = again.message(0);
    EXPECT_EQ(again.document().attribute(message.node, "datlen").value_or(""), "28"); // written by the view
    const TreeRow field = again.child(message, 0);
    EXPECT_EQ(again.descriptionText(field), QStringLiteral("a & \"b\""));
    EXPECT_EQ(again.valueText(field), QStringLiteral("x < y"));
    EXPECT_EQ(resultXmlText(again.document()), resultXmlText(tree.document()));
}

TEST_F(XmlOutputs, ASaveThatCannotBeWrittenSaysWhyAndLeavesNoFile)
{
    load(R"(<R><M pos="0.0"/></R>)");
    const QString target = files.folder() + QStringLiteral("/missing/saved.xml");
    QString why;
    EXPECT_FALSE(saveResultXml(tree.document(), target, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(XmlOutputs, TheWebPageShowsTheTreeWithoutTheInputData)
{
    load(decoderResult);
    const QString page = files.folder() + QStringLiteral("/QvResult.html");
    QString why;
    ASSERT_TRUE(WriteHtmlView(tree.document(), page, &why)) << why.toStdString();
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(QLatin1String("Expand All")));
    EXPECT_TRUE(html.contains(QLatin1String("Collapse All")));
    EXPECT_TRUE(html.contains(QLatin1String("a field")));
    EXPECT_TRUE(html.contains(QLatin1String("[0.0]")));
    EXPECT_TRUE(html.contains(QLatin1String("id=\"T1\"")));
    EXPECT_TRUE(html.contains(QLatin1String("href=\"#T1\"")));
    EXPECT_TRUE(html.contains(QLatin1String("href=\"#L7\"")));
    EXPECT_FALSE(html.contains(QLatin1String("01 02 0a-F")));
    EXPECT_FALSE(html.contains(QLatin1String("<script"), Qt::CaseInsensitive));
    EXPECT_FALSE(html.contains(QLatin1String("http:")));
}

// The page is written as the document is walked; the stylesheet it stands for stays the
// reference: both give the same markup, but for the line breaks between tags and the type line
// the stylesheet processor adds.
TEST_F(XmlOutputs, TheWrittenPageIsTheStylesheetsPage)
{
    load(decoderResult);
    const QString written = files.folder() + QStringLiteral("/QvResult.html");
    ASSERT_TRUE(WriteHtmlView(tree.document(), written));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<QByteArray> transformed =
        TransformXmlWithXsl(resultXmlText(tree.document()), webDisplayStylesheet());
    ASSERT_TRUE(transformed.has_value());
    const auto markup = [](QByteArray page) {
        page.replace(R"(<meta http-equiv="Content-Type" content="text/html; charset=UTF-8">)", "");
        return page.replace(">\n<", "><").trimmed();
    };
    EXPECT_EQ(markup(file.readAll()).toStdString(), markup(*transformed).toStdString());
}

TEST_F(XmlOutputs, ResultTextCannotInjectMarkupIntoThePage)
{
    load(R"x(<R><M pos="0.0" dr="&lt;script&gt;alert(1)&lt;/script&gt;"><F pos="0.0" linkid="x&quot; onclick=&quot;alert(2)">&lt;img src=x&gt;</F></M></R>)x");
    const std::optional<QByteArray> page = TransformXmlWithXsl(resultXmlText(tree.document()), webDisplayStylesheet());
    ASSERT_TRUE(page.has_value());
    EXPECT_FALSE(page->contains("<script"));
    EXPECT_FALSE(page->contains("<img"));
    EXPECT_FALSE(page->contains("\" onclick"));

    const QString written = files.folder() + QStringLiteral("/QvResult.html");
    ASSERT_TRUE(WriteHtmlView(tree.document(), written));
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    EXPECT_TRUE(html.contains("&lt;img src=x&gt;"));
    EXPECT_FALSE(html.contains("<script"));
    EXPECT_FALSE(html.contains("<img"));
    EXPECT_FALSE(html.contains("\" onclick"));
}

TEST_F(XmlOutputs, TheTransformationReadsNoOtherFile)
{
    const QString secret = files.write(QStringLiteral("secret.xml"), "<s>top secret</s>");
    const QByteArray xsl = R"x(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:template match="/"><out><xsl:value-of select="document('file://)x" + QFile::encodeName(secret) + R"x(')"/></out></xsl:template>
</xsl:stylesheet>)x";
    const std::optional<QByteArray> page = TransformXmlWithXsl("<a/>", xsl);
    EXPECT_FALSE(page && page->contains("top secret"));
    EXPECT_FALSE(TransformXmlWithXsl("<a>", webDisplayStylesheet()).has_value());
    EXPECT_FALSE(TransformXmlWithXsl("<a/>", "<not-xslt/>").has_value());
}

// Nothing that reads, walks, saves or pages a result may recurse on its depth: the stack would
// not hold a hundred thousand levels.
TEST_F(XmlOutputs, AResultNestedAHundredThousandLevelsIsReadWalkedSearchedFilteredSavedAndPaged)
{
    constexpr int levels = 100'000;
    for (const bool decoder : {true, false}) {
        SCOPED_TRACE(decoder ? "decoder result" : "plain");
        ResultTree &deep = load(testing::deeplyNested(levels), decoder);
        ASSERT_EQ(deep.messageCount(), 1); // plain: the root element is the one top row
        const TreeRow message = deep.message(0);
        int rows = 0;
        TreeRow last;
        bool allInMessage = true;
        for (TreeRow row = message; !row.isNull(); row = deep.nextInOrder(row), ++rows) {
            last = row;
            allInMessage = allInMessage && deep.messageOf(row) == message;
        }
        EXPECT_TRUE(allInMessage);
        // Decoder result: the message, the fields and the leaf. Plain: the root, then each of those
        // with its two attribute rows, then the three elements of the statistics.
        EXPECT_EQ(rows, decoder ? levels + 2 : 1 + 3 * (levels + 2) + 3);
        EXPECT_EQ(deep.caption(last), decoder ? "Leaf" : "INPUT_DATA_LENGTH");

        const TreeRow found = SearchXmlTree(deep, {}, {}, {QStringLiteral("deepest"), true, false});
        ASSERT_FALSE(found.isNull());
        EXPECT_EQ(deep.caption(found), "Leaf");

        TFilterEntries filters;
        GiveFixedRows(filters);
        filters[0].Rows[1].Text = QStringLiteral("deepest");
        filters[0].UpdateDefined();
        EXPECT_TRUE(FilterMatcher(deep, filters[0]).Matches(0));
        EXPECT_TRUE(CollectNameList(deep).contains(QStringLiteral("Leaf")));
    }
    // The outputs walk the document alone, whatever the mode.
    const ResultTree &deep = load(testing::deeplyNested(levels));
    const QString saved = files.folder() + QStringLiteral("/saved.xml");
    QString why;
    ASSERT_TRUE(saveResultXml(deep.document(), saved, &why)) << why.toStdString();
    ResultTree again;
    ASSERT_TRUE(again.load(saved, deep.options()));
    EXPECT_EQ(again.document().nodeCount(), deep.document().nodeCount());

    const QString page = files.folder() + QStringLiteral("/QvResult.html");
    ASSERT_TRUE(WriteHtmlView(deep.document(), page, &why)) << why.toStdString();
    QFile html(page);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QByteArray text = html.readAll();
    EXPECT_TRUE(text.contains("deepest"));
    EXPECT_EQ(text.count("<ul>"), text.count("</ul>"));
    EXPECT_GT(text.count("<ul>"), levels);
    const std::optional<ResultStatistics> statistics = ReadStatistics(deep.document(), deep.message(0).node);
    ASSERT_TRUE(statistics.has_value());
    EXPECT_EQ(statistics->inputDataLength, "1");
}

} // namespace
} // namespace xmlview
