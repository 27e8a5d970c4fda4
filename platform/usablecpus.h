#pragma once
// How many processors this process may run on at once: the CPUs of its affinity mask, lowered to
// its cgroup's CPU quota. Work split over threads sizes itself by this, not by the machine's cores,
// so that a process pinned to two CPUs does not run fifteen threads on them.
namespace platform {

// At least 1.
unsigned usableCpus();

// The quota of a cgroup in processors, rounded up, from the text of its "cpu.max" (v2: "max
// 100000" or "200000 100000") or from its quota and period in microseconds (v1: -1 for none);
// 0 when the text sets no limit or cannot be read.
unsigned cpusOfCpuMax(const char *text);
unsigned cpusOfQuota(long long quotaMicros, long long periodMicros);

} // namespace platform
