#include "platform/usablecpus.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

namespace {

TEST(UsableCpus, QuotaTextsGiveWholeProcessors)
{
    const struct
    {
        const char *cpuMax;
        unsigned cpus;
    } cases[] = {
        {"max 100000\n", 0}, {"200000 100000\n", 2}, {"150000 100000", 2}, {"50000 100000", 1},
        {"1500000 100000", 15}, {"", 0}, {"garbage", 0}, {"0 100000", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::cpusOfCpuMax(c.cpuMax), c.cpus) << c.cpuMax;
    EXPECT_EQ(platform::cpusOfQuota(-1, 100000), 0u);
    EXPECT_EQ(platform::cpusOfQuota(300000, 100000), 3u);
    EXPECT_EQ(platform::cpusOfQuota(300001, 100000), 4u);
    EXPECT_EQ(platform::cpusOfQuota(100000, 0), 0u);
}

// The mask is a thread's own: a thread of the test pins itself and counts.
TEST(UsableCpus, FollowTheAffinityMask)
{
    const unsigned all = platform::usableCpus();
    EXPECT_GE(all, 1u);
    EXPECT_LE(all, std::max(1u, std::thread::hardware_concurrency()));
    cpu_set_t mine;
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    int firstCpu = 0;
    while (!CPU_ISSET(firstCpu, &mine))
        ++firstCpu;

    unsigned pinned = 0;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(firstCpu, &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        pinned = platform::usableCpus();
    }).join();
    EXPECT_EQ(pinned, 1u);
}

} // namespace
