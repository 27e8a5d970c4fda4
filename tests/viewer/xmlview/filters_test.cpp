#include "viewer/xmlview/filterfile.h"
#include "viewer/xmlview/filtermatch.h"
#include "viewer/xmlview/filterstate.h"
#include "viewer/xmlview/longnametree.h"

#include "xmlfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/support/namedcases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xmlview {
namespace {

using testsupport::PrintTo;

using testing::XmlFiles;

constexpr BuildOptions plainMessages{false, false, true, 500};

// Five messages for the name row "len" and the value row "ff": P and V in different fields,
// neither, both in one field, V alone, P on a field without a text.
const char *const fieldsXml = "<R>"
                              "<Msg><Header.Length>12</Header.Length><Val>00FF</Val></Msg>"
                              "<Msg><Id>ab</Id><Val>0011</Val></Msg>"
                              "<Msg><Header.Length>ff</Header.Length></Msg>"
                              "<Msg><Id>FF</Id></Msg>"
                              "<Msg><Header.Length><Sub>1</Sub></Header.Length></Msg>"
                              "</R>";

TFilterEntry filterOf(const QString &param, bool notParam, const QString &value, bool notValue, int link)
{
    TFilterEntries filters;
    GiveFixedRows(filters);
    TFilterEntry filter = filters[0];
    filter.Rows[0].Text = param;
    filter.Rows[0].NotFlag = notParam;
    filter.Rows[1].Text = value;
    filter.Rows[1].NotFlag = notValue;
    filter.Link = link;
    filter.UpdateDefined();
    return filter;
}

std::vector<int> matching(const ResultTree &tree, const TFilterEntry &filter)
{
    const FilterMatcher matcher(tree, filter);
    std::vector<int> found;
    for (int m = 0; m < tree.messageCount(); ++m)
        if (matcher.Matches(m))
            found.push_back(m);
    return found;
}

struct MatchCase
{
    const char *param;
    bool notParam;
    const char *value;
    bool notValue;
    int link;
    std::vector<int> messages;
};

class FilterMatch : public ::testing::TestWithParam<MatchCase>
{
};

// "NotLen_ff_Link1": the rows a case fills in (a negated one with "Not", an empty one as "Any") and its link.
std::string matchCaseName(const ::testing::TestParamInfo<MatchCase> &info)
{
    const auto row = [](const char *text, bool negated) {
        return std::string(negated ? "Not" : "") + (*text ? text : "Any");
    };
    const MatchCase &c = info.param;
    return row(c.param, c.notParam) + '_' + row(c.value, c.notValue) + "_Link" + std::to_string(c.link);
}

void PrintTo(const MatchCase &c, std::ostream *os)
{
    *os << matchCaseName({c, 0});
}

TEST_P(FilterMatch, CombinesNameAndValueHitsPerLink)
{
    const MatchCase &c = GetParam();
    XmlFiles files;
    for (const QByteArray &text : {QByteArray(fieldsXml), testing::prettyPrinted(fieldsXml)}) {
        ResultTree tree;
        ASSERT_TRUE(tree.load(files.write(QStringLiteral("f.xml"), text), plainMessages));
        EXPECT_EQ(matching(tree, filterOf(QLatin1String(c.param), c.notParam, QLatin1String(c.value), c.notValue, c.link)),
                  c.messages);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FilterMatch,
    ::testing::Values(
        // One row alone: collected over the message, whatever the link says.
        MatchCase{"len", false, "", false, 0, {0, 2, 4}}, MatchCase{"LEN", false, "", false, 2, {0, 2, 4}},
        MatchCase{"len", true, "", false, 0, {1, 3}}, MatchCase{"", false, "ff", false, 1, {0, 2, 3}},
        MatchCase{"", false, "ff", true, 0, {1, 4}}, MatchCase{"", false, "", false, 0, {}},
        // "Parameter or Value"
        MatchCase{"len", false, "ff", false, 0, {0, 2, 3, 4}}, MatchCase{"len", true, "ff", false, 0, {0, 1, 2, 3}},
        MatchCase{"len", false, "ff", true, 0, {0, 1, 2, 4}}, MatchCase{"len", true, "ff", true, 0, {1, 3, 4}},
        // "Parameter and Value": a negated row stays within the "and"
        MatchCase{"len", false, "ff", false, 1, {0, 2}}, MatchCase{"len", true, "ff", false, 1, {3}},
        MatchCase{"len", false, "ff", true, 1, {4}}, MatchCase{"len", true, "ff", true, 1, {1}},
        // "Parameter = Value": both in one field
        MatchCase{"len", false, "ff", false, 2, {2}}, MatchCase{"len", true, "ff", false, 2, {0, 3}},
        MatchCase{"len", false, "ff", true, 2, {0, 4}}, MatchCase{"len", true, "ff", true, 2, {1, 4}},
        // An unknown link with both rows never matches.
        MatchCase{"len", false, "ff", false, 3, {}}),
    matchCaseName);

TEST(FilterMatchScope, UnbuiltFieldsMatchOnlyThroughExtraColumnsAndAttributes)
{
    XmlFiles files;
    const QString path = files.write(
        QStringLiteral("x.xml"),
        R"(<R><JQT_INFORMATION><JQT_PREPROCESSORADDINFO><Time/><Port/></JQT_PREPROCESSORADDINFO></JQT_INFORMATION>)"
        R"(<JQT_INFORMATION><JQT_PREPROCESSORADDINFO><t>10:00</t><p>7</p></JQT_PREPROCESSORADDINFO></JQT_INFORMATION>)"
        R"(<M kind="ping"><Val>10</Val></M><JQT_INFORMATION><JQT_PREPROCESSORADDINFO><t>11:00</t><p>8</p></JQT_PREPROCESSORADDINFO></JQT_INFORMATION>)"
        R"(<M kind="pong"><Val>11</Val></M></R>)");
    ResultTree tree;
    ASSERT_TRUE(tree.load(path, {false, false, false, 500}));
    ASSERT_EQ(tree.extraColumnCount(), 2);
    ASSERT_FALSE(tree.isBuilt(0));
    TFilterEntries filters;
    GiveFixedRows(filters);
    AppendExtraColumnRow(filters, QStringLiteral("Time"));
    AppendExtraColumnRow(filters, QStringLiteral("Port"));
    TFilterEntry &f = filters[0];

    f.Rows[1].Text = QStringLiteral("10"); // a field value: not in the tree yet
    EXPECT_EQ(matching(tree, f), std::vector<int>{});
    f.Rows[0].Text = QStringLiteral("KIND"); // attributes are rows of the message at once
    f.Rows[1].Text.clear();
    EXPECT_EQ(matching(tree, f), (std::vector<int>{0, 1}));
    f.Rows[0].Text.clear();
    f.Rows[3].Text = QStringLiteral("11:"); // extra column Time
    EXPECT_EQ(matching(tree, f), std::vector<int>{1});
    f.Rows[3].NotFlag = true;
    EXPECT_EQ(matching(tree, f), std::vector<int>{0});
    f.Rows[3].Text.clear();
    f.Rows[4].Text = QStringLiteral("9"); // negated Port "9": no message has it, so all match
    f.Rows[4].NotFlag = true;
    EXPECT_EQ(matching(tree, f), (std::vector<int>{0, 1}));

    tree.populateAllMessages();
    f.Rows[4].Text.clear();
    f.Rows[1].Text = QStringLiteral("10");
    EXPECT_EQ(matching(tree, f), std::vector<int>{0});
}

TEST(FilterMatchScope, ValuesAreComparedAsShownWithoutRegardToCase)
{
    XmlFiles files;
    const QString path = files.write(QStringLiteral("u.xml"), "<R><M><V>gr\xc3\xbc\xc3\x9f\tE</V></M><M><V><![CDATA[cafe]]></V></M><M><V>CAFE</V></M></R>");
    ResultTree tree;
    ASSERT_TRUE(tree.load(path, plainMessages));
    // The tab is not shown, so the text reads on across it; a CDATA section is no text node.
    EXPECT_EQ(matching(tree, filterOf({}, false, QString::fromUtf8("\xc3\x9c\xc3\x9f" "E"), false, 0)), std::vector<int>{0});
    EXPECT_EQ(matching(tree, filterOf({}, false, QStringLiteral("cafe"), false, 0)), std::vector<int>{2});
}

// Visibility as a text: "v" visible, "h" hidden, one letter per message.
std::string visibility(const ResultTreeModel &model)
{
    std::string text;
    for (int m = 0; m < model.tree().messageCount(); ++m)
        text += model.isMessageHidden(m) ? 'h' : 'v';
    return text;
}

class AppliedFilters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Values of ten messages; "a" and "b" stand in runs, at the start and at the end.
        const char *values[] = {"x", "a", "a", "ab", "x", "x", "b", "ab", "b", "x"};
        QByteArray xml = "<R>";
        for (const char *v : values)
            xml += QByteArray("<M><V>") + v + "</V></M>";
        xml += "</R>";
        ASSERT_TRUE(model.load(files.write(QStringLiteral("a.xml"), xml), plainMessages));
        filters.ResultLoaded();
        GiveFixedRows(filters.Filters());
        define(0, "a");
        define(1, "b");
        define(2, "zzz");
    }
    void define(int n, const char *value)
    {
        filters.Filter(n).Rows[1].Text = QLatin1String(value);
        filters.Filter(n).UpdateDefined();
    }

    XmlFiles files;
    ResultTreeModel model;
    XmlViewFilters filters{model};
};

TEST_F(AppliedFilters, UnionWithoutResultButtonIntersectionWithIt)
{
    EXPECT_TRUE(filters.ApplyFilter(0));
    EXPECT_EQ(visibility(model), "hvvvhhhvhh");
    EXPECT_TRUE(filters.ApplyFilter(1));
    EXPECT_EQ(visibility(model), "hvvvhhvvvh");
    EXPECT_TRUE(filters.RemoveFilter(0)); // the second is applied again to all messages
    EXPECT_EQ(visibility(model), "hhhvhhvvvh");
    EXPECT_FALSE(filters.Filter(0).Applied);

    filters.RemoveAllFilters();
    EXPECT_EQ(visibility(model), "vvvvvvvvvv");
    filters.SetFilterWithinResult(true);
    ASSERT_TRUE(filters.FilterWithinResult());
    EXPECT_TRUE(filters.ApplyFilter(0));
    EXPECT_TRUE(filters.ApplyFilter(1));
    EXPECT_EQ(visibility(model), "hhhvhhhvhh");
    EXPECT_TRUE(filters.FilterHit(3));
    EXPECT_FALSE(filters.FilterHit(0));
}

TEST_F(AppliedFilters, AFilterWithoutMatchIsTakenOffAndTheOthersStay)
{
    EXPECT_TRUE(filters.ApplyFilter(1));
    EXPECT_FALSE(filters.ApplyFilter(2));
    EXPECT_FALSE(filters.Filter(2).Applied);
    EXPECT_TRUE(filters.Filter(1).Applied);
    EXPECT_EQ(visibility(model), "hhhvhhvvvh");
    // Within the result of "b" only the "ab" messages hold "a".
    filters.SetFilterWithinResult(true);
    EXPECT_TRUE(filters.ApplyFilter(0));
    EXPECT_EQ(visibility(model), "hhhvhhhvhh");
    EXPECT_TRUE(filters.RemoveFilter(0));
    EXPECT_EQ(visibility(model), "hhhvhhvvvh");
    EXPECT_FALSE(filters.RemoveFilter(1));
    EXPECT_EQ(visibility(model), "vvvvvvvvvv");
    EXPECT_FALSE(AnyApplied(filters.Filters()));
}

TEST_F(AppliedFilters, ResultButtonNeedsTwoDefinitions)
{
    for (int n : {1, 2})
        filters.Filter(n).Rows[1].Text.clear(), filters.Filter(n).UpdateDefined();
    filters.SetFilterWithinResult(true);
    EXPECT_FALSE(filters.FilterWithinResult());
    define(1, "b");
    filters.SetFilterWithinResult(true);
    ASSERT_TRUE(filters.FilterWithinResult());
    filters.Filter(1).Rows[1].Text.clear();
    filters.Filter(1).UpdateDefined();
    filters.UpdateFilterResultState();
    EXPECT_FALSE(filters.FilterWithinResult());
}

TEST(FilterRows, FixedRowsKeepTheirTextsAndExtraRowsAreCut)
{
    TFilterEntries filters;
    GiveFixedRows(filters);
    filters[4].Rows[1].Text = QStringLiteral("v");
    AppendExtraColumnRow(filters, QString(40, QLatin1Char('C')));
    ASSERT_EQ(filters[9].Rows.size(), 4u);
    EXPECT_EQ(filters[9].Rows[3].Caption, QString(30, QLatin1Char('C')));
    GiveFixedRows(filters);
    EXPECT_EQ(filters[4].Rows.size(), 3u);
    EXPECT_EQ(filters[4].Rows[1].Text, QStringLiteral("v"));
    EXPECT_TRUE(filters[4].Defined);
    filters[4].Rows[0].Text = QStringLiteral("p");
    filters[4].Rows[0].NotFlag = true;
    EXPECT_EQ(FilterHint(filters[4]), QStringLiteral("Param : NOT p\nValue : v"));
}

// Ten filters with texts that need care: outer blanks, quotes, "=", ";", non-ASCII, the longest text.
TFilterEntries sampleFilters()
{
    TFilterEntries filters;
    GiveFixedRows(filters);
    AppendExtraColumnRow(filters, QStringLiteral("Time"));
    const QString texts[] = {QStringLiteral(" lead"), QStringLiteral("\"quoted\""), QStringLiteral("a=b;c"),
                             QString::fromUtf8("gr\xc3\xbc\xc3\x9f"), QString(255, QLatin1Char('x')), QStringLiteral("'x'")};
    for (int n = 0; n < FilterCount; ++n) {
        TFilterEntry &f = filters[std::size_t(n)];
        f.Link = n % 3;
        for (int k = 0; k < 4; ++k) {
            if ((n + k) % 2)
                f.Rows[std::size_t(k)].Text = texts[(n + k) % 6];
            f.Rows[std::size_t(k)].NotFlag = (n * k) % 3 == 1;
        }
        f.UpdateDefined();
    }
    return filters;
}

bool sameFilters(const TFilterEntries &a, const TFilterEntries &b)
{
    for (int n = 0; n < FilterCount; ++n) {
        const TFilterEntry &x = a[std::size_t(n)];
        const TFilterEntry &y = b[std::size_t(n)];
        if (x.Link != y.Link || x.Defined != y.Defined || x.Rows.size() != y.Rows.size())
            return false;
        for (std::size_t k = 0; k < x.Rows.size(); ++k)
            if (x.Rows[k].Caption != y.Rows[k].Caption || x.Rows[k].Text != y.Rows[k].Text || x.Rows[k].NotFlag != y.Rows[k].NotFlag)
                return false;
    }
    return true;
}

TEST(FilterFile, RoundTripIsExactAndKeepsForeignKeys)
{
    XmlFiles files;
    const QString path = files.write(QStringLiteral("Filter1.ini"), "; mine\n[Other]\nkey=kept\n[Filter_3]\nOwn=1\n");
    const TFilterEntries saved = sampleFilters();
    QString error;
    ASSERT_TRUE(SaveFilterFile(path, saved, &error)) << error.toStdString();
    TFilterEntries loaded;
    GiveFixedRows(loaded);
    AppendExtraColumnRow(loaded, QStringLiteral("Time"));
    ASSERT_TRUE(LoadFilterFile(path, loaded, &error)) << error.toStdString();
    EXPECT_TRUE(sameFilters(saved, loaded));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("; mine\n[Other]\nkey=kept\n"));
    EXPECT_TRUE(text.contains("Own=1"));
    EXPECT_TRUE(text.contains("[Main]\nFilterDefs=4\n"));
    EXPECT_TRUE(text.contains("Caption_0=Param\nFilter_0=") && text.contains("Not_3=") && text.contains("Link=2"));
    EXPECT_TRUE(QDir(files.folder()).entryList(QDir::Files) == QStringList{QStringLiteral("Filter1.ini")});
}

struct LoadCase
{
    const char *name;
    const char *content; // nullptr: no file; "/": a folder
    bool loads;
    // After loading onto sampleFilters(): the text of row 0 of filter 1, and filter 1's Link.
    const char *row0Text;
    int link;
};

class FilterFileLoad : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(FilterFileLoad, ReadsWhatMatchesAndLosesNothingOnBadFiles)
{
    const LoadCase &c = GetParam();
    XmlFiles files;
    QString path = QDir(files.folder()).filePath(QStringLiteral("missing.ini"));
    if (c.content && QByteArray(c.content) == "/")
        ASSERT_TRUE(QDir(files.folder()).mkpath(path));
    else if (c.content)
        path = files.write(QStringLiteral("f.ini"), c.content);
    TFilterEntries filters = sampleFilters();
    const TFilterEntries before = filters;
    QString error;
    EXPECT_EQ(LoadFilterFile(path, filters, &error), c.loads);
    if (!c.loads) {
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(sameFilters(filters, before));
        return;
    }
    EXPECT_EQ(filters[1].Rows[0].Text, QLatin1String(c.row0Text));
    EXPECT_EQ(filters[1].Link, c.link);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FilterFileLoad,
    ::testing::Values(
        LoadCase{"missing", nullptr, false, "", 0},
        LoadCase{"folder", "/", false, "", 0},
        LoadCase{"not_a_filter_file", "\x89PNG\r\n\x1a\n\xff\xfe[Filter_1]\nLink=0\n", false, "", 0},
        // No rows: every filter is emptied, the links stay.
        LoadCase{"no_rows", "[Main]\nFilterDefs=0\n[Filter_1]\nLink=0\n", true, "", 1},
        LoadCase{"caption_differs", "[Main]\nFilterDefs=3\n[Filter_1]\nCaption_0=Parameter\nFilter_0=new\nLink=2\n", true,
                 "\"quoted\"", 2},
        LoadCase{"caption_matches", "[Main]\nFilterDefs=3\n[Filter_1]\nCaption_0=Param\nFilter_0=new\nNot_0=7\n", true,
                 "new", 0},
        LoadCase{"more_rows_than_filter", "[Main]\nFilterDefs=9\n[Filter_1]\nCaption_0=Param\nFilter_0=n\nCaption_8=X\nFilter_8=y\n",
                 true, "n", 0}),
    testsupport::CaseName());

TEST(FilterFile, LongTextsAreCutAndNegationIsAnyNonZero)
{
    XmlFiles files;
    const QString path = files.write(QStringLiteral("f.ini"), "[Main]\nFilterDefs=3\n[Filter_0]\nCaption_1=Value\nFilter_1="
                                                              + QByteArray(300, 'v') + "\nNot_1=7\n");
    TFilterEntries filters;
    GiveFixedRows(filters);
    ASSERT_TRUE(LoadFilterFile(path, filters));
    EXPECT_EQ(filters[0].Rows[1].Text, QString(255, QLatin1Char('v')));
    EXPECT_TRUE(filters[0].Rows[1].NotFlag);
    EXPECT_TRUE(filters[0].Defined);
}

TEST(FilterFile, AFailedSaveIsReportedAndTheOldFileStays)
{
    XmlFiles files;
    const QString path = files.write(QStringLiteral("f.ini"), "[Main]\nFilterDefs=3\n");
    TFilterEntries filters = sampleFilters();
    filters[2].Rows[0].Text = QStringLiteral("two\nlines");
    QString error;
    EXPECT_FALSE(SaveFilterFile(path, filters, &error));
    EXPECT_FALSE(error.isEmpty());
    filters[2].Rows[0].Text = QStringLiteral("one");
    error.clear();
    EXPECT_FALSE(SaveFilterFile(QDir(files.folder()).filePath(QStringLiteral("no/such/folder/f.ini")), filters, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Main]\nFilterDefs=3\n"));
}

TEST(FilterFile, NamesWithoutDotGetTheIniEnding)
{
    EXPECT_EQ(WithIniExtension(QStringLiteral("/home/u/.config/mine")), QStringLiteral("/home/u/.config/mine.ini"));
    EXPECT_EQ(WithIniExtension(QStringLiteral("/tmp/a.b")), QStringLiteral("/tmp/a.b"));
    EXPECT_EQ(FilterFileCaption(QStringLiteral("/tmp/Filter7.ini")), QStringLiteral("Filter Settings  (Filter7.ini)"));
}

// The tree as text: a node per line, indented by depth, "segment@index".
std::string shapeOf(const LongNameTree &tree)
{
    std::string text;
    const std::function<void(int, int)> add = [&](int node, int depth) {
        text += std::string(std::size_t(depth) * 2, ' ') + tree.nodes[std::size_t(node)].segment.toStdString() + "@"
                + std::to_string(tree.nodes[std::size_t(node)].index) + "\n";
        for (int child : tree.nodes[std::size_t(node)].children)
            add(child, depth + 1);
    };
    for (int node : tree.topLevel)
        add(node, 0);
    return text;
}

struct NameTreeCase
{
    const char *name;
    QStringList names;
    std::string shape;
};

class LongNames : public ::testing::TestWithParam<NameTreeCase>
{
};

TEST_P(LongNames, BuildTheSegmentTree)
{
    EXPECT_EQ(shapeOf(BuildLongNameTree(GetParam().names)), GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LongNames,
    ::testing::Values(NameTreeCase{"NoNames", {}, ""},
                      NameTreeCase{"SortedIntoSegments", {"b", "a.d", "a", "a.b.c", "a.b"}, "a@0\n  b@1\n    c@2\n  d@3\nb@4\n"},
                      NameTreeCase{"LeafEndingIsDropped", {"A", "A.B_###", "A.C.D"}, "A@0\n  B@1\n  D@2\n"},
                      NameTreeCase{"EmptyLastSegmentMakesNoNode", {"a", "a.", "a.x"}, "a@0\n  x@2\n"},
                      NameTreeCase{"SortedWithoutRegardToCase", {"X.Y.Z", "x"}, "x@0\n  Z@1\n"}),
    testsupport::CaseName());

TEST(LongNames, FullNamesDropTheLeafEndingAndComeFromTheTree)
{
    const LongNameTree tree = BuildLongNameTree({"A", "A.B_###", "A.C.D"});
    EXPECT_EQ(tree.fullName(1), QStringLiteral("A.B"));
    EXPECT_EQ(tree.fullName(2), QStringLiteral("A.C.D"));
    EXPECT_EQ(tree.fullName(-1), QString());

    XmlFiles files;
    ResultTree result;
    ASSERT_TRUE(result.load(files.write(QStringLiteral("n.xml"), R"(<R><M k="1"><H.L>1</H.L></M><M><H.L>2</H.L></M></R>)"), plainMessages));
    EXPECT_EQ(CollectNameList(result), (QStringList{"M", "k", "H.L"}));
}

} // namespace
} // namespace xmlview
