#include "platform/lineindex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

using Starts = std::vector<std::uint64_t>;

// The line rules walked one line at a time, as plainly as they read.
Starts referenceStarts(const std::string &bytes)
{
    Starts starts;
    std::size_t pos = bytes.size() >= 4 && bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < bytes.size()) {
        starts.push_back(pos);
        const std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            break;
        pos = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? end + 2 : end + 1;
    }
    return starts;
}

Starts toVector(const platform::LineOffsets &offsets)
{
    Starts starts;
    for (std::uint64_t i = 0; i < offsets.size(); ++i)
        starts.push_back(offsets[i]);
    return starts;
}

std::vector<platform::LineScan> availableScans()
{
    std::vector<platform::LineScan> scans;
    for (auto scan : {platform::LineScan::Portable, platform::LineScan::Sse2, platform::LineScan::Avx2}) {
        if (platform::lineScanAvailable(scan))
            scans.push_back(scan);
    }
    return scans;
}

Starts indexOf(const std::string &bytes, platform::LineScan scan, Starts borders = {})
{
    platform::LineIndexOptions options;
    options.scan = scan;
    options.sliceBorders = std::move(borders);
    const platform::LineIndex index = platform::buildLineIndex(bytes.data(), bytes.size(), options);
    EXPECT_EQ(index.outcome, platform::LineIndex::Outcome::Complete);
    return toVector(index.starts);
}

// Line ends packed around the 16-, 32- and 64-byte steps of the vector searches, a BOM, NULs.
std::vector<std::string> adversarialInputs()
{
    std::vector<std::string> inputs = {
        "", "\n", "\r", "\r\n", "\n\r", "\r\r\n\n", "a", "\xEF\xBB\xBF", "\xEF\xBB\xBF\n", "\xEF\xBB\xBF\r\n",
        "\xEF\xBB\xBF" "a\r", std::string("a\0b\r\n\0", 6),
    };
    for (std::size_t at : {15, 16, 31, 32, 63, 64, 65, 127, 128}) {
        for (const char *end : {"\r\n", "\n\r", "\r", "\n", "\r\r\n"}) {
            std::string text(150, 'x');
            text.replace(at, std::char_traits<char>::length(end), end);
            inputs.push_back(text);
            inputs.push_back(text.substr(0, at + 1));
        }
    }
    return inputs;
}

TEST(LineIndex, LineStartsFollowTheLineRules)
{
    const struct
    {
        std::string bytes;
        Starts starts;
    } cases[] = {
        {"", {}},
        {"\r\n", {0}},
        {"a\n\nb", {0, 2, 3}},
        {"a\n\rb", {0, 2, 3}},
        {"a\r\nb\rc\n", {0, 3, 5}},
        {"a\r", {0}},
        {"a\r\r", {0, 2}},
        {"\xEF\xBB\xBF", {0}},     // too short for a BOM
        {"\xEF\xBB\xBF" "a", {3}}, // four bytes: the BOM is skipped
        {"\xEF\xBB\xBF\n", {3}},
        {"a\xEF\xBB\xBF" "b", {0}},
        {std::string("a\0b\nc", 5), {0, 4}},
    };
    for (const auto &c : cases) {
        for (platform::LineScan scan : availableScans())
            EXPECT_EQ(indexOf(c.bytes, scan), c.starts) << testing::PrintToString(c.bytes);
        EXPECT_EQ(referenceStarts(c.bytes), c.starts) << testing::PrintToString(c.bytes);
    }
}

TEST(LineIndex, EverySplitOfTheInputGivesTheSameStarts)
{
    for (const std::string &bytes : adversarialInputs()) {
        const Starts expected = referenceStarts(bytes);
        for (platform::LineScan scan : availableScans()) {
            for (std::uint64_t border = 0; border <= bytes.size(); ++border)
                ASSERT_EQ(indexOf(bytes, scan, {border}), expected) << testing::PrintToString(bytes) << " at " << border;
        }
    }
    // Two borders at every pair of positions of short inputs: slices of one byte and empty ones.
    for (const std::string bytes : {"\r\n\r\n\n\r\r\ra\n", "\xEF\xBB\xBF\r\n\rb\r\n\n"}) {
        const Starts expected = referenceStarts(bytes);
        for (std::uint64_t first = 0; first <= bytes.size(); ++first) {
            for (std::uint64_t second = first; second <= bytes.size(); ++second)
                ASSERT_EQ(indexOf(bytes, platform::bestLineScan(), {first, second}), expected) << first << "," << second;
        }
    }
}

TEST(LineIndex, RandomInputsMatchTheReference)
{
    std::mt19937 random(20240101);
    const char alphabet[] = {'a', '\r', '\n', '\0', '\xEF', '\xBB', '\xBF', 'z'};
    for (int round = 0; round < 400; ++round) {
        std::string bytes(random() % 300, 'a');
        for (char &c : bytes)
            c = alphabet[random() % sizeof alphabet];
        if (round % 3 == 0)
            bytes.insert(0, "\xEF\xBB\xBF");
        Starts borders;
        for (int i = int(random() % 4); i > 0; --i)
            borders.push_back(random() % (bytes.size() + 1));
        const Starts expected = referenceStarts(bytes);
        for (platform::LineScan scan : availableScans())
            ASSERT_EQ(indexOf(bytes, scan, borders), expected) << testing::PrintToString(bytes);
    }
}

TEST(LineIndex, LargeInputOverManyThreadsMatchesTheReference)
{
    // Over a million short lines, so that the slices grow past their first guess and the join
    // is copied by several threads.
    std::mt19937 random(7);
    std::string bytes;
    while (bytes.size() < (5u << 20)) {
        bytes.append(random() % 5, 'q');
        bytes += "\n\r\r\n"[random() % 4];
    }
    Starts borders;
    for (std::uint64_t i = 1; i < 8; ++i)
        borders.push_back(bytes.size() * i / 8 + i);
    const Starts expected = referenceStarts(bytes);
    ASSERT_GT(expected.size(), 1u << 20);
    for (platform::LineScan scan : availableScans())
        EXPECT_EQ(indexOf(bytes, scan, borders), expected);
}

TEST(LineIndex, CountComesFirstAndTheSinkSeesEveryLineOnce)
{
    for (const std::string &bytes : adversarialInputs()) {
        const Starts expected = referenceStarts(bytes);
        for (std::uint64_t border = 0; border <= bytes.size(); border += 7) {
            platform::LineIndexOptions options;
            options.sliceBorders = {border, border + 3};
            const platform::LineCount count = platform::countLines(bytes.data(), bytes.size(), options);
            ASSERT_EQ(count.lines, expected.size()) << testing::PrintToString(bytes) << " at " << border;
            std::vector<int> seen(expected.size(), 0);
            std::mutex guard;
            const platform::LineIndex index =
                platform::indexCountedLines(bytes.data(), bytes.size(), count, [&](std::uint64_t first, std::uint64_t n) {
                    const std::lock_guard lock(guard);
                    for (std::uint64_t line = first; line < first + n; ++line)
                        ++seen.at(line);
                });
            ASSERT_EQ(toVector(index.starts), expected) << testing::PrintToString(bytes) << " at " << border;
            EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int times) { return times == 1; }))
                << testing::PrintToString(bytes) << " at " << border;
        }
    }
}

TEST(LineIndex, MoreLinesThanTheLimitAreRefused)
{
    const std::string bytes = "a\nb\nc\nd";
    for (const Starts &borders : {Starts{}, Starts{2}, Starts{1, 3, 5}}) {
        platform::LineIndexOptions options;
        options.sliceBorders = borders;
        options.maxLines = 4;
        EXPECT_EQ(platform::buildLineIndex(bytes.data(), bytes.size(), options).outcome,
                  platform::LineIndex::Outcome::Complete);
        options.maxLines = 3;
        const platform::LineIndex refused = platform::buildLineIndex(bytes.data(), bytes.size(), options);
        EXPECT_EQ(refused.outcome, platform::LineIndex::Outcome::TooManyLines);
        EXPECT_EQ(refused.starts.size(), 0u);
    }
}

TEST(LineIndex, IndexTakesEightBytesALine)
{
    const std::string bytes(1000, '\n');
    EXPECT_EQ(platform::buildLineIndex(bytes.data(), bytes.size()).starts.memoryBytes(), 1000u * 8);
}

TEST(LineIndex, LineEndIsTheFirstCrOrLf)
{
    std::mt19937 random(3);
    std::string bytes(500, 'x');
    for (int i = 0; i < 12; ++i)
        bytes[random() % bytes.size()] = i % 2 ? '\r' : '\n';
    for (std::size_t from = 0; from <= bytes.size(); ++from) {
        const std::size_t expected = std::min(bytes.find_first_of("\r\n", from), bytes.size());
        ASSERT_EQ(platform::findLineEnd(bytes.data() + from, bytes.data() + bytes.size()) - bytes.data(),
                  std::ptrdiff_t(expected))
            << from;
    }
}

} // namespace
