#include "platform/memoryavailable.h"

#include <gtest/gtest.h>

#include <sys/sysinfo.h>

namespace {

TEST(MemoryAvailable, IsReadFromTheKernelsLine)
{
    const struct
    {
        const char *meminfo;
        std::optional<std::int64_t> bytes;
    } cases[] = {
        {"MemTotal:       24586468 kB\nMemFree:        15811240 kB\nMemAvailable:   19916740 kB\nBuffers: 1 kB\n",
         std::int64_t(19916740) * 1024},
        {"MemAvailable:   0 kB", 0},
        {"MemAvailable:\t8 kB\n", std::nullopt},               // the kernel pads with blanks only
        {"MemTotal:       24586468 kB\nMemFree:        15811240 kB\n", std::nullopt}, // kernels before 3.14
        {"MemAvailable:   19916740\n", std::nullopt},          // no unit
        {"MemAvailable:   many kB\n", std::nullopt},
        {"MemAvailable:   -5 kB\n", std::nullopt},
        {"SwapMemAvailable: 5 kB\nMemAvailable: 7 kB\n", 7 * 1024},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::memAvailableOf(c.meminfo), c.bytes) << c.meminfo;
}

TEST(MemoryAvailable, OfThisMachineLiesWithinItsMemory)
{
    const std::optional<std::int64_t> available = platform::availableMemory();
    ASSERT_TRUE(available.has_value());
    struct sysinfo machine{};
    ASSERT_EQ(sysinfo(&machine), 0);
    EXPECT_GT(*available, 0);
    EXPECT_LE(*available, std::int64_t(machine.totalram) * machine.mem_unit);
}

} // namespace
