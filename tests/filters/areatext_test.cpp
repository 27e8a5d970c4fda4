// The begin and end texts of an area and the rows of an area, over a real line store.
#include "engine/areatext.h"

#include "scanfixture.h"

#include <gtest/gtest.h>

TEST(AreaText, FindsTheFirstLineFromTheStartHoldingTheText)
{
    ScanFixture log({"alpha\nBeta\nbeta gamma\ncaf\xc3\xa9\n", "beta again\n"});
    const struct
    {
        const char *text;
        std::int32_t start, found;
    } cases[] = {
        {"beta", 0, 2},  // case-sensitive: "Beta" is not it
        {"beta", 2, 2},  // the start line itself counts
        {"beta", 3, 4},  // into the next chunk
        {"caf\xc3\xa9", 0, 3},
        {"beta", 5, -1}, // beyond the last line
        {"", 0, -1},
        {"delta", 0, -1},
        {"alpha", -1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(engine::FindAreaText(*log.store, log.records, QByteArray(c.text), c.start), c.found) << c.text;
}

// Rows of the main grid are lines; rows of the result grid go through its list. Rows without a
// line give empty lines and no record.
TEST(AreaText, RowsThroughTheShownListOrAsLines)
{
    ScanFixture log({"l0\nl1\nl2\nl3\n"});
    const engine::AreaRows lines{*log.store, log.records, nullptr, 1, 2};
    EXPECT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.text(), QByteArray("l1\r\nl2\r\n"));
    const TCardinalArray list{0, 3};
    const engine::AreaRows listed{*log.store, log.records, &list, 0, 1};
    EXPECT_EQ(listed.text(), QByteArray("l0\r\nl3\r\n"));
    EXPECT_FALSE(listed.record(2).has_value());
    EXPECT_EQ(listed.record(1)->iLine, 3);
}

// With the UTF-8 view on, a copy that becomes a new log keeps the file's bytes, so that the new
// log's own conversion does not convert them a second time.
TEST(AreaText, RawRowsKeepTheFileBytesWhileTheViewConverts)
{
    ScanFixture log({"caf\xe9\n"});
    log.store->SetUtf8Dec(true);
    const engine::AreaRows shown{*log.store, log.records, nullptr, 0, 0};
    EXPECT_EQ(shown.text(), QByteArray("caf\xc3\xa9\r\n"));
    const engine::AreaRows raw{*log.store, log.records, nullptr, 0, 0, true};
    EXPECT_EQ(raw.text(), QByteArray("caf\xe9\r\n"));
}
