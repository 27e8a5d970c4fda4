// The open's parallel pass (line index and line records written in place by the threads of the
// slices) gives what one thread gives, whatever the borders of the slices cut.
#include "engine/clTextList.h"
#include "engine/logloader.h"
#include "platform/lineindex.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

class ParallelLoadTest : public testing::Test
{
protected:
    QString write(const std::string &bytes)
    {
        const QString path = folder.filePath(QStringLiteral("log%1.txt").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
        return path;
    }

    // The starts one thread finds over the whole file.
    static std::vector<std::uint64_t> singleThreadStarts(const std::string &bytes)
    {
        platform::LineIndexOptions oneSlice;
        oneSlice.sliceBorders = {bytes.size()}; // a border at the end cuts nothing
        const platform::LineIndex index = platform::buildLineIndex(bytes.data(), bytes.size(), oneSlice);
        std::vector<std::uint64_t> starts;
        for (std::uint64_t i = 0; i < index.starts.size(); ++i)
            starts.push_back(index.starts[i]);
        return starts;
    }

    // Opens as the loader does and checks the index and the records against one thread's pass.
    void expectSameAsOneThread(const std::string &bytes, const char *what)
    {
        TTextList store(write(bytes), folder.path());
        store.CountLines();
        TStringObjectArray records;
        IndexLinesWithRecords(store, records);
        const std::vector<std::uint64_t> expected = singleThreadStarts(bytes);
        ASSERT_EQ(store.Count(), std::int64_t(expected.size())) << what;
        ASSERT_EQ(records.size(), expected.size()) << what;
        EXPECT_EQ(records.capacity(), records.size()) << what;
        const platform::MappedTextFile *map = store.ChunkMap(1);
        ASSERT_NE(map, nullptr);
        const char *base = map->lineStart(0) ? map->lineStart(0) - expected.front() : nullptr;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(std::uint64_t(map->lineStart(std::uint32_t(i)) - base), expected[i]) << what << " line " << i;
            ASSERT_EQ(records[i], (TStringObject{std::int32_t(i), 0, 0, 0, 1})) << what << " line " << i;
        }
    }

    QTemporaryDir folder;
    int files = 0;
};

TEST_F(ParallelLoadTest, LineRulesHoldOnTheLoadRoad)
{
    const struct
    {
        const char *what;
        std::string bytes;
        std::vector<QByteArray> lines;
    } cases[] = {
        {"empty file", "", {}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR and LF", "a\rb\nc", {"a", "b", "c"}},
        {"LF CR", "a\n\rb", {"a", "", "b"}},
        {"no final line end", "a\nlast", {"a", "last"}},
        {"end as last byte", "a\n", {"a"}},
        {"byte-order mark", "\xEF\xBB\xBFx\r\ny", {"x", "y"}},
        {"NUL inside", std::string("a\0b\nc", 5), {QByteArray("a\0b", 3), "c"}},
    };
    for (const auto &c : cases) {
        TTextList store(write(c.bytes), folder.path());
        store.CountLines();
        TStringObjectArray records;
        IndexLinesWithRecords(store, records);
        ASSERT_EQ(records.size(), c.lines.size()) << c.what;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(store.GetLine(records[i].iLine, records[i].iChunk), c.lines[i]) << c.what << " line " << i;
    }
}

TEST_F(ParallelLoadTest, SlicesCutAnywhereGiveWhatOneThreadGives)
{
    // Large enough for several slices; every place where a split into 2 to 16 slices could fall
    // carries a line end that the rule must look across: CR LF astride it, or CR, LF, LF CR before.
    std::mt19937 random(25);
    std::string bytes;
    bytes.reserve(40u << 20);
    while (bytes.size() < (40u << 20)) {
        bytes.append(random() % 40, 'x');
        bytes += "\n\r"[random() % 2];
        if (random() % 3 == 0)
            bytes += '\n';
    }
    const char *const ends[] = {"\r\n", "\n\r", "\r", "\n"};
    int next = 0;
    for (std::uint64_t threads = 2; threads <= 16; ++threads) {
        for (std::uint64_t i = 1; i < threads; ++i) {
            const std::uint64_t border = bytes.size() / threads * i;
            const std::string end = ends[next++ % 4];
            bytes.replace(border - (end.size() == 2 ? 1 : 0), end.size(), end);
        }
    }
    expectSameAsOneThread(bytes, "random lines");
    expectSameAsOneThread(bytes + "no end", "random lines without a final end");
    expectSameAsOneThread(std::string(20u << 20, '\n'), "empty lines");
    expectSameAsOneThread(std::string(20u << 20, 'y'), "one long line");
}

} // namespace
