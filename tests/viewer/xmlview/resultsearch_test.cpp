#include "viewer/xmlview/resultsearch.h"
#include "viewer/xmlview/rowcursor.h"

#include "xmlfixture.h"

#include "tests/support/namedcases.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace xmlview {
namespace {

using testsupport::PrintTo;

using testing::XmlFiles;

constexpr BuildOptions plainMessages{false, false, true, 500};

// A row as the tests name it: its message's number, then the captions down to it ("@" before an
// attribute's); "end" for none.
std::string nameOf(const ResultTree &tree, const TreeRow &row)
{
    if (row.isNull())
        return "end";
    std::vector<QString> parts;
    for (TreeRow at = row; !tree.isMessage(at); at = tree.parent(at))
        parts.push_back((at.isAttribute() ? QStringLiteral("@") : QString()) + tree.caption(at));
    std::string name = std::to_string(tree.messageNo(row));
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        name += "/" + part->toStdString();
    return name;
}

TreeRow rowNamed(const ResultTree &tree, const std::string &name)
{
    if (name.empty())
        return {};
    for (TreeRow row = tree.message(0); !row.isNull(); row = tree.nextInOrder(row))
        if (nameOf(tree, row) == name)
            return row;
    ADD_FAILURE() << "no row " << name;
    return {};
}

// Eight messages; the value "hit" stands in all but the third and the fifth.
QByteArray eightMessages()
{
    QByteArray xml = "<R>";
    for (int i = 1; i <= 8; ++i)
        xml += "<Msg><Id>" + QByteArray::number(i) + "</Id><Val>" + (i == 3 || i == 5 ? "no" : "hit") + "</Val></Msg>";
    return xml + "</R>";
}

SearchSettings valueSearch(const char *text, bool forward)
{
    SearchSettings settings;
    settings.text = QString::fromUtf8(text);
    settings.forward = forward;
    settings.columns = {false, true, false};
    return settings;
}

SearchSettings parameterSearch(const char *text, bool forward)
{
    SearchSettings settings = valueSearch(text, forward);
    settings.columns = {true, false, false};
    return settings;
}

class Search : public ::testing::Test
{
protected:
    void load(const QByteArray &xml, BuildOptions options = plainMessages)
    {
        ASSERT_TRUE(model.load(files.write(QStringLiteral("search.xml"), xml), options));
    }
    void hide(const std::set<int> &messages)
    {
        for (int m = 1; m <= model.tree().messageCount(); ++m)
            model.setMessageHidden(m - 1, messages.count(m) > 0);
    }
    const ResultTree &tree() const { return model.tree(); }
    std::string step(const std::string &from, const SearchSettings &settings)
    {
        return nameOf(tree(), search.findNext(rowNamed(tree(), from), settings));
    }

    XmlFiles files;
    ResultTreeModel model;
    ResultSearch search{model};
};

struct StepCase
{
    const char *name;
    std::set<int> hidden;
    std::string focused; // empty: nothing focused
    SearchSettings settings;
    std::string found;
};

class SearchStep : public Search, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(SearchStep, MovesOnOverTheShownMessagesOnly)
{
    const StepCase &c = GetParam();
    load(eightMessages());
    hide(c.hidden);
    EXPECT_EQ(step(c.focused, c.settings), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchStep,
    ::testing::Values(
        StepCase{"NothingFocusedStartsAtTheFirstRow", {}, "", valueSearch("hit", true), "1/Val"},
        StepCase{"NothingFocusedPassesHiddenMessagesAtTheStart", {1, 2}, "", valueSearch("hit", true), "4/Val"},
        StepCase{"ForwardFromAMatchGoesToTheNextOne", {}, "2/Val", valueSearch("hit", true), "4/Val"},
        StepCase{"ForwardFromInsideAHiddenMessage", {1, 2}, "2/Val", valueSearch("hit", true), "4/Val"},
        StepCase{"ForwardOverARunOfHiddenMessages", {4, 5, 6}, "3", valueSearch("hit", true), "7/Val"},
        StepCase{"ForwardTestsTheMessageRightAfterAHiddenOne", {4}, "3/Val", parameterSearch("msg", true), "5"},
        StepCase{"ForwardFromAHiddenMessageTestsTheNextMessage", {4}, "4", parameterSearch("msg", true), "5"},
        StepCase{"ForwardEndsBeforeAHiddenLastMessage", {8}, "7/Val", valueSearch("hit", true), "end"},
        StepCase{"ForwardFromTheLastRowEnds", {}, "8/Val", valueSearch("hit", true), "end"},
        StepCase{"BackwardOverARunOfHiddenMessages", {4, 5, 6}, "7/Val", valueSearch("hit", false), "2/Val"},
        StepCase{"BackwardFromAMessageIntoTheOneBefore", {}, "4/Id", valueSearch("hit", false), "2/Val"},
        StepCase{"BackwardPassesAHiddenMessageBefore", {4}, "5", valueSearch("hit", false), "2/Val"},
        StepCase{"BackwardReachesAMessageRow", {}, "2/Id", parameterSearch("msg", false), "2"},
        StepCase{"BackwardFromTheFirstRowsEnds", {}, "1/Val", valueSearch("hit", false), "end"},
        StepCase{"BackwardEndsAfterHiddenFirstMessages", {1, 2}, "3", valueSearch("hit", false), "end"},
        StepCase{"BackwardWithNothingFocusedStartsAtTheLastShownRow", {8}, "", valueSearch("hit", false), "7/Val"},
        StepCase{"EverythingHiddenEnds", {1, 2, 3, 4, 5, 6, 7, 8}, "", valueSearch("hit", true), "end"},
        StepCase{"NoColumnTickedFindsNothing", {}, "", SearchSettings{QStringLiteral("hit"), true, false, true, false, {false, false, false}}, "end"}),
    testsupport::CaseName());

TEST_F(Search, AStepAfterTheEndStartsOverFromTheOtherEnd)
{
    load(eightMessages());
    EXPECT_EQ(step("8/Val", valueSearch("hit", true)), "end");
    EXPECT_EQ(search.searchNode(), tree().message(0));
    EXPECT_EQ(step("8/Val", valueSearch("hit", true)), "1/Val");
    EXPECT_EQ(step("1/Id", valueSearch("hit", false)), "end");
    EXPECT_EQ(step("1/Id", valueSearch("hit", false)), "8/Val");
    // Turning round after the end goes back from where the focus stands.
    EXPECT_EQ(step("8/Val", valueSearch("hit", true)), "end");
    EXPECT_EQ(step("8/Val", valueSearch("hit", false)), "7/Val");
}

TEST_F(Search, FieldsOfUnbuiltMessagesAreNotSearchedUntilBuilt)
{
    load(eightMessages(), BuildOptions{false, false, true, 2});
    ASSERT_FALSE(tree().isBuilt(0));
    EXPECT_EQ(step("", valueSearch("hit", true)), "end");
    EXPECT_EQ(step("", parameterSearch("msg", false)), "8");
    model.populateAllMessages();
    EXPECT_EQ(step("", valueSearch("hit", true)), "1/Val");
}

struct MatchCase
{
    const char *name;
    const char *row;
    SearchSettings settings;
    bool matches;
};

SearchSettings columns(const char *text, std::vector<bool> ticked, bool longname = false)
{
    SearchSettings settings;
    settings.text = QString::fromUtf8(text);
    settings.columns = std::move(ticked);
    settings.longname = longname;
    return settings;
}

class NodeMatches : public Search, public ::testing::WithParamInterface<MatchCase>
{
};

TEST_P(NodeMatches, ComparesTheTickedColumnsInUpperCase)
{
    const MatchCase &c = GetParam();
    load("<R><Msg><Header.Length dr=\"Length of frame\">12</Header.Length><Header.LengthX>7</Header.LengthX>"
         "<Note><![CDATA[b\th]]></Note><Ctl>a&#9;b</Ctl><Size>Gr\xC3\xB6\xC3\x9F" "e</Size>"
         "<dummy_tag_inserted_by_qv>1</dummy_tag_inserted_by_qv></Msg></R>");
    EXPECT_EQ(search.nodeMatchesSearch(rowNamed(tree(), c.row), c.settings), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeMatches,
    ::testing::Values(
        MatchCase{"LongnameWantsTheWholeName", "1/Header.Length", columns("header.length", {true, false, false}, true), true},
        MatchCase{"LongnameRefusesALongerName", "1/Header.LengthX", columns("header.length", {true, false, false}, true), false},
        MatchCase{"PartOfTheName", "1/Header.Length", columns("len", {true, false, false}), true},
        MatchCase{"PartOfTheLongerName", "1/Header.LengthX", columns("len", {true, false, false}), true},
        MatchCase{"PartOfTheValue", "1/Header.Length", columns("2", {false, true, false}), true},
        MatchCase{"LongnameWantsTheWholeValue", "1/Header.Length", columns("2", {false, true, false}, true), false},
        MatchCase{"ValueWithoutItsControlCharacters", "1/Ctl", columns("AB", {false, true, false}), true},
        MatchCase{"CDataValueAsWritten", "1/Note", columns("B\tH", {false, true, false}), true},
        MatchCase{"ValueBeyondAscii", "1/Size", columns("gr\xC3\xB6", {false, true, false}), true},
        MatchCase{"Description", "1/Header.Length", columns("FRAME", {false, false, true}), true},
        MatchCase{"AnAttributeRowHasNoDescription", "1/Header.Length/@dr", columns("frame", {false, false, true}), false},
        MatchCase{"AnAttributeRowsValue", "1/Header.Length/@dr", columns("frame", {false, true, false}), true},
        MatchCase{"TheXmlNameNotTheCaption", "1/NULL", columns("dummy_tag", {true, false, false}), true},
        MatchCase{"UntickedColumnsAreNotCompared", "1/Header.Length", columns("header", {false, true, true}), false}),
    testsupport::CaseName());

// A value of two million times one letter with one other letter near its end, searched for with
// texts of that letter and the other one in every place, up to 32,000 characters long: found
// where the value holds them, in either case (a search that compares the text in full at every
// place of the value takes minutes here).
TEST_F(Search, LongTextsOfOneLetterInALongValue)
{
    constexpr int ValueBytes = 2'000'000, After = 32'999; // letters after the other one
    constexpr int Other = ValueBytes - After - 1;
    QByteArray value(ValueBytes, 'a');
    value[Other] = 'b';
    load("<R><Msg><Val>" + value + "</Val></Msg></R>");
    struct Case
    {
        std::string text;
        bool matches;
    };
    std::vector<Case> cases;
    for (const int n : {8, 1000, 32000}) {
        const std::string run(std::size_t(n - 1), 'A');
        cases.push_back({"B" + run, true});
        cases.push_back({run + "B", true});
        cases.push_back({run.substr(1) + "BA", true});
        cases.push_back({run + "B" + std::string(After + 1, 'a'), false});
        cases.push_back({"B" + run + "B", false});
        cases.push_back({std::string(std::size_t(n), 'c'), false});
    }
    const TreeRow row = rowNamed(tree(), "1/Val");
    for (const Case &c : cases)
        EXPECT_EQ(search.nodeMatchesSearch(row, columns(c.text.c_str(), {false, true, false})), c.matches)
            << c.text.size() << " characters, the other one at " << c.text.find('B');
}

TEST_F(Search, ExtraColumnsAreComparedOnMessageRowsOnly)
{
    load("<R><JQT_INFORMATION><JQT_PREPROCESSORADDINFO><Src/><Dst/></JQT_PREPROCESSORADDINFO></JQT_INFORMATION>"
         "<JQT_INFORMATION><JQT_PreProcessorAddInfo><Src>alpha</Src><Dst>beta</Dst></JQT_PreProcessorAddInfo></JQT_INFORMATION>"
         "<Msg pos=\"0.0\"><F pos=\"0.0\" datlen=\"8\">alpha</F><G pos=\"1.0\" datlen=\"8\">x</G></Msg></R>",
         BuildOptions{true, false, true, 500});
    ASSERT_EQ(tree().extraColumnCount(), 2);
    const SearchSettings second = columns("beta", {false, false, false, false, true});
    EXPECT_TRUE(search.nodeMatchesSearch(rowNamed(tree(), "1"), second));
    EXPECT_FALSE(search.nodeMatchesSearch(rowNamed(tree(), "1"), columns("beta", {false, false, false, true, false})));
    EXPECT_FALSE(search.nodeMatchesSearch(rowNamed(tree(), "1/F"), columns("alpha", {false, false, false, true, false})));
}

TEST_F(Search, MarksAddUpOrReplaceAndCountEachRowOnce)
{
    load(eightMessages());
    hide({4});
    SearchSettings hits = valueSearch("hit", true);
    hits.markResult = true;
    hits.clearBefore = true;
    EXPECT_EQ(search.markAllMatches(hits), 6); // hidden messages are marked too
    EXPECT_TRUE(model.marks().isMarked(rowNamed(tree(), "4/Val")));
    hits.clearBefore = false;
    EXPECT_EQ(search.markAllMatches(hits), 0);
    SearchSettings no = valueSearch("no", true);
    no.clearBefore = false;
    EXPECT_EQ(search.markAllMatches(no), 2);
    EXPECT_EQ(search.markCount(), 8);
    no.clearBefore = true;
    EXPECT_EQ(search.markAllMatches(no), 2);
    EXPECT_EQ(search.markCount(), 2);
    EXPECT_FALSE(model.marks().isMarked(rowNamed(tree(), "1/Val")));
    const QModelIndex marked = model.indexOf(rowNamed(tree(), "3/Val"));
    EXPECT_TRUE(marked.data(ResultTreeModel::MarkedRole).toBool());
    EXPECT_TRUE(marked.sibling(marked.row(), DescriptionColumn).data(ResultTreeModel::MarkedRole).toBool());
    EXPECT_FALSE(model.indexOf(rowNamed(tree(), "3/Id")).data(ResultTreeModel::MarkedRole).toBool());
    search.clearMarks();
    EXPECT_EQ(search.markCount(), 0);
    EXPECT_FALSE(marked.data(ResultTreeModel::MarkedRole).toBool());
}

TEST_F(Search, NextMarkWrapsOnceAndPassesHiddenMessages)
{
    load(eightMessages());
    SearchSettings no = valueSearch("no", true);
    no.markResult = true;
    ASSERT_EQ(search.markAllMatches(no), 2); // 3/Val and 5/Val
    EXPECT_EQ(nameOf(tree(), search.nextMark({})), "3/Val");
    EXPECT_EQ(nameOf(tree(), search.nextMark(rowNamed(tree(), "3/Val"))), "5/Val");
    EXPECT_EQ(nameOf(tree(), search.nextMark(rowNamed(tree(), "5/Val"))), "3/Val");
    EXPECT_EQ(nameOf(tree(), search.nextMark(rowNamed(tree(), "8/Val"))), "3/Val");
    hide({3});
    EXPECT_EQ(nameOf(tree(), search.nextMark(rowNamed(tree(), "5/Val"))), "5/Val");
    hide({3, 5});
    EXPECT_EQ(nameOf(tree(), search.nextMark(rowNamed(tree(), "1"))), "end");
    EXPECT_EQ(nameOf(tree(), search.nextMark({})), "end");
}

TEST_F(Search, MessagesByNumberAndTheirVisibility)
{
    load(eightMessages());
    hide({2});
    search.updateViewCounts();
    EXPECT_EQ(search.messageCount(), 8);
    EXPECT_EQ(nameOf(tree(), search.messageNode(1)), "1");
    EXPECT_EQ(nameOf(tree(), search.messageNode(8)), "8");
    EXPECT_TRUE(search.messageNode(0).isNull());
    EXPECT_TRUE(search.messageNode(9).isNull());
    EXPECT_FALSE(search.isMessageVisible(rowNamed(tree(), "2/Val")));
    EXPECT_TRUE(search.isMessageVisible(search.messageNode(3)));
}

// Over many messages the walk runs in pieces on several threads; what it finds is what one plain
// walk in the tree's own order finds.
TEST_F(Search, ManyMessagesGiveTheResultsOfOnePlainWalk)
{
    constexpr int messages = 12000;
    QByteArray xml = "<R>";
    for (int i = 0; i < messages; ++i)
        xml += "<Msg><Id>" + QByteArray::number(i) + "</Id><Val>" + (i % 2500 == 1234 ? "rare" : "v") + "</Val></Msg>";
    load(xml + "</R>", BuildOptions{false, false, true, messages});
    std::set<int> hidden;
    for (int i = 3000; i < 9000; ++i) // a long run, with the match in 3734 and 6234 inside it
        hidden.insert(i + 1);
    hide(hidden);
    const SearchSettings rare = valueSearch("rare", true);
    const SearchMatcher matcher(tree(), rare);
    const auto plainWalk = [&](TreeRow row, bool forward) {
        while (!row.isNull()) {
            row = forward ? tree().nextInOrder(row) : tree().previousInOrder(row);
            if (!row.isNull() && search.isMessageVisible(row) && matcher.matches(row))
                return nameOf(tree(), row);
        }
        return std::string("end");
    };
    for (const int start : {1, 1300, 2000, 5000, 9100, 11900}) {
        for (const bool forward : {true, false}) {
            const TreeRow from = tree().message(start - 1);
            EXPECT_EQ(nameOf(tree(), search.findNext(from, valueSearch("rare", forward))), plainWalk(from, forward))
                << start << (forward ? " forward" : " backward");
        }
    }
    SearchSettings marking = rare;
    marking.markResult = true;
    EXPECT_EQ(search.markAllMatches(marking), 5); // the hidden ones too
}

// The cursor's order is the tree's own, in both directions, attributes and mixed content included.
TEST(RowCursor, WalksTheTreesFullOrderBothWays)
{
    XmlFiles files;
    const QByteArray xml = testing::prettyPrinted(
        "<R><A k=\"1\" l=\"2\"><B><C m=\"3\"/></B>text<D/></A><E/><F n=\"4\"><G><H><I/></H></G></F></R>");
    for (const BuildOptions options : {plainMessages, BuildOptions{false, true, true, 500}, BuildOptions{true, false, true, 500}}) {
        ResultTree tree;
        ASSERT_TRUE(tree.load(files.write(QStringLiteral("order.xml"), xml), options));
        std::vector<TreeRow> expected;
        for (TreeRow row = tree.message(0); !row.isNull(); row = tree.nextInOrder(row))
            expected.push_back(row);
        std::vector<TreeRow> forward, backward;
        RowCursor cursor(tree);
        for (cursor.toFirst(); !cursor.atEnd(); cursor.next())
            forward.push_back(cursor.row());
        for (cursor.toLast(); !cursor.atEnd(); cursor.previous())
            backward.insert(backward.begin(), cursor.row());
        EXPECT_EQ(forward, expected);
        EXPECT_EQ(backward, expected);
        // From any row, in both directions, as the tree steps.
        for (const TreeRow &row : expected) {
            cursor.moveTo(row);
            cursor.next();
            EXPECT_EQ(cursor.row(), tree.nextInOrder(row));
            cursor.moveTo(row);
            cursor.previous();
            EXPECT_EQ(cursor.row(), tree.previousInOrder(row));
        }
    }
}

} // namespace
} // namespace xmlview
