#include "plugins/XmlDocPool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(XmlDocPool, CountIsKeptWithinOneAndTwoHundred)
{
    EXPECT_EQ(TXmlDocPool(0).Count(), 1);
    EXPECT_EQ(TXmlDocPool(-3).Count(), 1);
    EXPECT_EQ(TXmlDocPool(5).Count(), 5);
    EXPECT_EQ(TXmlDocPool(500).Count(), 200);
}

TEST(XmlDocPool, GrowsWhenAllAreLentUpToTwoHundred)
{
    TXmlDocPool pool(5);
    std::vector<platform::XmlDocument *> lent;
    for (int i = 0; i < 5; ++i)
        lent.push_back(pool.Acquire());
    EXPECT_EQ(pool.Count(), 5);
    lent.push_back(pool.Acquire());
    ASSERT_NE(lent.back(), nullptr);
    EXPECT_EQ(pool.Count(), 6);
    EXPECT_EQ(pool.IndexOf(lent.back()), 5);
    while (lent.size() < 200)
        lent.push_back(pool.Acquire());
    EXPECT_NE(lent.back(), nullptr);
    EXPECT_EQ(pool.Acquire(), nullptr);
    EXPECT_EQ(pool.Count(), 200);
}

TEST(XmlDocPool, ReleaseHandsOutAFreshDocumentAtTheSamePosition)
{
    TXmlDocPool pool(3);
    platform::XmlDocument *first = pool.Acquire();
    platform::XmlDocument *second = pool.Acquire();
    second->createRoot("used");
    pool.Release(second);
    EXPECT_FALSE(pool.IndexOf(second).has_value());
    platform::XmlDocument *again = pool.Acquire();
    EXPECT_NE(again, second);
    EXPECT_EQ(pool.IndexOf(again), 1);
    EXPECT_TRUE(again->documentElement().isNull());
    EXPECT_EQ(pool.IndexOf(first), 0);
}

TEST(XmlDocPool, ForeignNullAndReturnedDocumentsAreIgnored)
{
    TXmlDocPool pool(1);
    platform::XmlDocument foreign;
    foreign.createRoot("mine");
    platform::XmlDocument *lent = pool.Acquire();
    pool.Release(&foreign);
    pool.Release(nullptr);
    EXPECT_EQ(pool.IndexOf(lent), 0);
    EXPECT_EQ(foreign.documentElement().name(), "mine");
    pool.Release(lent);
    pool.Release(lent); // given back twice: no effect
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_NE(pool.Acquire(), nullptr);
}

TEST(XmlDocPool, ThreadsNeverShareALentDocument)
{
    TXmlDocPool pool(2);
    std::vector<std::thread> threads;
    std::atomic<int> clashes = 0;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&pool, &clashes, t] {
            for (int i = 0; i < 200; ++i) {
                TPooledXmlDoc doc(&pool);
                if (!doc.get())
                    continue;
                const QByteArray name = "t" + QByteArray::number(t);
                doc.get()->createRoot(name.constData());
                if (doc.get()->documentElement().name() != QString::fromLatin1(name))
                    ++clashes;
            }
        });
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(clashes, 0);
    EXPECT_LE(pool.Count(), 8);
}
