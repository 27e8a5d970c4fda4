#include "usablecpus.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace platform {

namespace {

constexpr int kMaxCpus = 4096;

unsigned affinityCpus()
{
    cpu_set_t *set = CPU_ALLOC(kMaxCpus);
    if (!set)
        return 0;
    const std::size_t bytes = CPU_ALLOC_SIZE(kMaxCpus);
    CPU_ZERO_S(bytes, set);
    const unsigned count = sched_getaffinity(0, bytes, set) == 0 ? unsigned(CPU_COUNT_S(bytes, set)) : 0;
    CPU_FREE(set);
    return count;
}

std::string fileText(const std::string &path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return file ? text.str() : std::string();
}

// The lower of two quotas, where 0 stands for none.
unsigned tighter(unsigned a, unsigned b)
{
    return a == 0 ? b : b == 0 ? a : std::min(a, b);
}

// The tightest quota on the way from the cgroup up to the root of its hierarchy.
template<typename QuotaAt>
unsigned tightestQuota(const std::string &root, std::string path, const QuotaAt &quotaAt)
{
    unsigned tightest = 0;
    for (;;) {
        tightest = tighter(tightest, quotaAt(root + path));
        if (path.empty() || path == "/")
            return tightest;
        path.erase(path.find_last_of('/'));
    }
}

unsigned cgroupCpus()
{
    std::istringstream lines(fileText("/proc/self/cgroup"));
    unsigned tightest = 0;
    const auto tighten = [&](unsigned cpus) { tightest = tighter(tightest, cpus); };
    for (std::string line; std::getline(lines, line);) {
        // hierarchy-id:controllers:path
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (controllers.empty()) {
            tighten(tightestQuota("/sys/fs/cgroup", path, [](const std::string &folder) {
                return cpusOfCpuMax(fileText(folder + "/cpu.max").c_str());
            }));
            continue;
        }
        std::istringstream names(controllers);
        for (std::string name; std::getline(names, name, ',');) {
            if (name != "cpu")
                continue;
            tighten(tightestQuota("/sys/fs/cgroup/" + controllers, path, [](const std::string &folder) {
                const std::string quota = fileText(folder + "/cpu.cfs_quota_us");
                const std::string period = fileText(folder + "/cpu.cfs_period_us");
                return quota.empty() || period.empty() ? 0u
                                                       : cpusOfQuota(std::atoll(quota.c_str()), std::atoll(period.c_str()));
            }));
        }
    }
    return tightest;
}

} // namespace

unsigned cpusOfQuota(long long quotaMicros, long long periodMicros)
{
    if (quotaMicros <= 0 || periodMicros <= 0)
        return 0;
    return unsigned(std::max<long long>(1, (quotaMicros + periodMicros - 1) / periodMicros));
}

unsigned cpusOfCpuMax(const char *text)
{
    char quota[32] = {};
    long long period = 0;
    if (std::sscanf(text, "%31s %lld", quota, &period) != 2 || std::string(quota) == "max")
        return 0;
    return cpusOfQuota(std::atoll(quota), period);
}

unsigned usableCpus()
{
    unsigned cpus = affinityCpus();
    if (cpus == 0)
        cpus = std::thread::hardware_concurrency();
    if (const unsigned quota = cgroupCpus(); quota > 0)
        cpus = std::min(cpus, quota);
    return std::max(cpus, 1u);
}

} // namespace platform
