#pragma once
// How much memory the machine can give a new task without swapping: the kernel's own estimate
// (MemAvailable of /proc/meminfo), which counts the free memory and the caches it can drop.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// In bytes; empty where the kernel does not say (no /proc, a kernel before 3.14).
std::optional<std::int64_t> availableMemory();

// The MemAvailable figure of a meminfo text, in bytes; empty when the text has none.
std::optional<std::int64_t> memAvailableOf(std::string_view meminfo);

} // namespace platform
