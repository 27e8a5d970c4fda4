#include "hexdump/datafile.h"
#include "hexdump/search.h"
#include "hexdump/searchthread.h"
#include "testsources.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace nibblet;

namespace {

std::int64_t Quick(const QByteArray &p, const QByteArray &d)
{
    return QuickSearch(reinterpret_cast<const unsigned char *>(p.constData()), p.size(),
                       reinterpret_cast<const unsigned char *>(d.constData()), d.size());
}

std::vector<std::int64_t> BruteForce(const QByteArray &d, const QByteArray &p, std::int64_t start)
{
    std::vector<std::int64_t> hits;
    for (std::int64_t i = std::max<std::int64_t>(0, start); i + p.size() <= d.size(); ++i)
        if (std::memcmp(d.constData() + i, p.constData(), size_t(p.size())) == 0)
            hits.push_back(i);
    return hits;
}

std::vector<std::int64_t> AllHits(ByteSource &s, const QByteArray &p, std::int64_t start, std::int64_t chunk)
{
    ChunkedSearch search(s, p, start, chunk);
    std::vector<std::int64_t> hits;
    for (auto hit = search.Next(); hit.offset >= 0; hit = search.Next())
        hits.push_back(hit.offset);
    return hits;
}

QByteArray RandomBytes(std::mt19937 &rng, int n, int alphabet)
{
    QByteArray d(n, '\0');
    for (char &c : d)
        c = char('a' + int(rng() % unsigned(alphabet)));
    return d;
}

// The search threads hand their outcomes over through an event loop.
QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "search_test";
    static char *argv[] = {name, nullptr};
    [[maybe_unused]] static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

} // namespace

TEST(QuickSearch, FirstOccurrence)
{
    struct Case
    {
        QByteArray pattern, data;
        std::int64_t expected;
    } cases[] = {
        {"AA", "AAA", 0}, {"B", "AB", 1}, {"ABC", "AB", -1}, {"", "AB", -1},
        {"CAB", "ABCABCAB", 2}, {"XYZ", "XYXYZ", 2}, {"Z", "", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Quick(c.pattern, c.data), c.expected) << c.pattern.constData() << " in " << c.data.constData();
}

// Data of one repeated byte with a single other byte, where a search that compares the pattern
// in full at each place does the most work: the pattern holds the other byte first, last, next
// to last or nowhere, and is found exactly where it stands, in memory and in a real file read in
// chunks of the default size.
TEST(QuickSearch, RepeatedBytesFindTheOnePlace)
{
    constexpr qsizetype Bytes = 2 << 20;
    QTemporaryDir folder;
    for (const qsizetype length : {2, 8, 1000, 32000}) {
        const QByteArray run(length - 1, 'A');
        struct Case
        {
            QByteArray pattern;
            qsizetype otherAt; // offset of the other byte in the pattern; -1: none
        };
        for (const Case &c : {Case{"B" + run, 0}, Case{run + "B", length - 1}, Case{run.left(length - 2) + "BA", length - 2},
                              Case{run + "A", -1}}) {
            const qsizetype place = Bytes - length - 12345;
            QByteArray data(Bytes, 'A');
            if (c.otherAt >= 0)
                data[place + c.otherAt] = 'B';
            const std::int64_t expected = c.otherAt >= 0 ? place : 0;
            SCOPED_TRACE(::testing::Message() << "pattern of " << length << ", other byte at " << c.otherAt);
            EXPECT_EQ(Quick(c.pattern, data), expected);
            const QString path = folder.filePath(QStringLiteral("repeated.bin"));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(data), data.size());
            file.close();
            const DataFileOpen opened = OpenDataFile(path);
            ASSERT_TRUE(opened.source);
            ChunkedSearch search(*opened.source, c.pattern, 0);
            EXPECT_EQ(search.Next().offset, expected);
        }
    }
}

// Small alphabets give dense hits; small chunks put many hits across chunk borders.
TEST(ChunkedSearch, FindsWhatABruteForceSearchFindsAcrossChunkBorders)
{
    std::mt19937 rng(2023);
    for (int round = 0; round < 200; ++round) {
        const int alphabet = 2 + int(rng() % 3);
        const QByteArray data = RandomBytes(rng, 1 + int(rng() % 3000), alphabet);
        const QByteArray pattern = RandomBytes(rng, 1 + int(rng() % 9), alphabet);
        const std::int64_t start = rng() % 2 ? 0 : std::int64_t(rng() % unsigned(data.size()));
        const std::int64_t chunk = 8 + rng() % 300;
        BytesSource source(data);
        SCOPED_TRACE(::testing::Message() << "round " << round << " chunk " << chunk << " start " << start);
        EXPECT_EQ(AllHits(source, pattern, start, chunk), BruteForce(data, pattern, start));
        const auto first = BruteForce(data, pattern, 0);
        EXPECT_EQ(Quick(pattern, data), first.empty() ? -1 : first.front());
    }
}

TEST(ChunkedSearch, ChunkBordersOfTheDefaultChunkSize)
{
    // A pattern on bytes 65,534 and 65,535 of a range chunked by 65,535, and at the last byte.
    QByteArray data(131072, 'x');
    data[65534] = 'A';
    data[65535] = 'B';
    data[131071] = 'Z';
    BytesSource source(data);
    EXPECT_EQ(AllHits(source, "AB", 0, 65535), std::vector<std::int64_t>{65534});
    EXPECT_EQ(AllHits(source, "Z", 131071, 65535), std::vector<std::int64_t>{131071});
    EXPECT_TRUE(AllHits(source, "AB", 65535, 65535).empty());
    // A pattern of 200 bytes is looked for whole: its first 127 bytes alone are no hit.
    QByteArray pattern(200, 'p');
    pattern[199] = 'q';
    QByteArray near = data;
    near.replace(1000, 127, QByteArray(127, 'p'));
    near.replace(5000, 200, pattern);
    BytesSource nearSource(near);
    EXPECT_EQ(AllHits(nearSource, pattern, 0, 65535), std::vector<std::int64_t>{5000});
}

TEST(ChunkedSearch, ProgressOnlyWhenThePercentageChanges)
{
    BytesSource source(QByteArray(1 << 20, 'x'));
    ChunkedSearch one(source, "AB", 0, 1 << 20);
    std::vector<std::int64_t> done;
    EXPECT_EQ(one.Next(nullptr, [&](std::int64_t chunks, std::int64_t d) { done.push_back(d * 100 / chunks); })
                  .offset,
              -1);
    EXPECT_EQ(done, std::vector<std::int64_t>{100}); // one chunk, one message after it

    ChunkedSearch many(source, "AB", 0, 1024);
    EXPECT_GT(many.Chunks(), 1000);
    done.clear();
    many.Next(nullptr, [&](std::int64_t chunks, std::int64_t d) { done.push_back(d * 100 / chunks); });
    ASSERT_FALSE(done.empty());
    EXPECT_LE(done.size(), 101u);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(std::adjacent_find(done.begin(), done.end()), done.end());
    EXPECT_EQ(done.back(), 100);

    std::atomic<bool> stop{true};
    ChunkedSearch stopped(source, "AB", 0, 1024);
    EXPECT_TRUE(stopped.Next(&stop).stopped);
}

struct SearchThreadTest : ::testing::Test
{
    void SetUp() override
    {
        App();
        file = dir.filePath("data.bin");
        QByteArray data(3 << 20, 'x');
        data.replace(2'500'000, 3, "HIT");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    SearchOutcome Run(SearchRuns &runs, const QString &path, const QByteArray &pattern, std::int64_t start)
    {
        int calls = 0;
        SearchOutcome outcome;
        EXPECT_TRUE(runs.Start(path, pattern, start, nullptr, [&](const SearchOutcome &o) { outcome = o, ++calls; }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 10000));
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(runs.Running(), 0);
        return outcome;
    }
    QTemporaryDir dir;
    QString file;
};

TEST_F(SearchThreadTest, OneCompletionWithTheHitOrTheError)
{
    SearchRuns runs;
    SearchOutcome o = Run(runs, file, "HIT", 0);
    EXPECT_EQ(o.result, 2'500'000);
    EXPECT_TRUE(o.completed);
    EXPECT_TRUE(o.error.isEmpty());
    o = Run(runs, file, "HIT", 2'500'001);
    EXPECT_EQ(o.result, -1);
    o = Run(runs, dir.filePath("missing"), "HIT", 0);
    EXPECT_EQ(o.result, -1);
    EXPECT_EQ(o.error, "could not open file !");
    EXPECT_FALSE(runs.Start(file, "", 0, nullptr, nullptr));
    EXPECT_FALSE(runs.Start("", "HIT", 0, nullptr, nullptr));
}

TEST_F(SearchThreadTest, StoppedSearchesEndNotFoundAndGoingAwayJoinsThem)
{
    std::vector<SearchOutcome> outcomes;
    {
        SearchRuns runs;
        for (int i = 0; i < 4; ++i)
            runs.Start(file, "never there", 0, nullptr, [&](const SearchOutcome &o) { outcomes.push_back(o); });
        runs.StopAll();
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcomes.size() == 4; }, 10000));
        for (const SearchOutcome &o : outcomes)
            EXPECT_EQ(o.result, -1);
        // Searches still running when their owner goes are stopped and joined; none calls back.
        outcomes.clear();
        for (int i = 0; i < 4; ++i)
            runs.Start(file, "never there", 0, nullptr, [&](const SearchOutcome &o) { outcomes.push_back(o); });
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(outcomes.empty());
}
