#include "viewer/xmlview/searchhistory.h"

#include <QTemporaryDir>

#include "tests/support/namedcases.h"

#include <gtest/gtest.h>

namespace xmlview {
namespace {

using testsupport::PrintTo;

struct HistoryCase
{
    const char *name;
    QStringList before;
    const char *text;
    QStringList after;
};

class SearchHistoryText : public ::testing::TestWithParam<HistoryCase>
{
};

TEST_P(SearchHistoryText, GoesToTheTopOnceAndTheOldestLeave)
{
    const HistoryCase &c = GetParam();
    EXPECT_EQ(WithSearchText(c.before, QString::fromUtf8(c.text)), c.after);
}

const QStringList ten{"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9"};

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchHistoryText,
    ::testing::Values(HistoryCase{"IntoAnEmptyHistory", {}, "abc", {"abc"}},
                      HistoryCase{"TheSameTextTwiceStaysOnce", {"abc"}, "abc", {"abc"}},
                      HistoryCase{"AnOlderTextOfOtherCaseMovesUp", {"x", "ABC", "y"}, "abc", {"abc", "x", "y"}},
                      HistoryCase{"AnEmptyTextChangesNothing", {"x"}, "", {"x"}},
                      HistoryCase{"AFullHistoryDropsItsOldest", ten, "new",
                                  {"new", "t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8"}}),
    testsupport::CaseName());

TEST(SearchHistory, IsKeptPerUserAndReadBackInOrder)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    EXPECT_FALSE(LoadSearchHistory().has_value());
    ASSERT_TRUE(SaveSearchHistory({"newest", "older", "oldest"}));
    EXPECT_EQ(LoadSearchHistory(), QStringList({"newest", "older", "oldest"}));
    // A shorter history leaves none of the longer one's texts behind.
    ASSERT_TRUE(SaveSearchHistory({"only"}));
    EXPECT_EQ(LoadSearchHistory(), QStringList({"only"}));
    EXPECT_TRUE(QFile::exists(config.path() + "/Holmvardt/xmlview/registry.ini"));
    qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace xmlview
