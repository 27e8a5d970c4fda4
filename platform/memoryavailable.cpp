#include "memoryavailable.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {

std::optional<std::int64_t> memAvailableOf(std::string_view meminfo)
{
    constexpr std::string_view key = "MemAvailable:";
    for (std::size_t start = 0; start < meminfo.size();) {
        std::size_t end = meminfo.find('\n', start);
        if (end == std::string_view::npos)
            end = meminfo.size();
        std::string_view line = meminfo.substr(start, end - start);
        start = end + 1;
        if (!line.starts_with(key))
            continue;
        line.remove_prefix(key.size());
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        std::int64_t kib = 0;
        const auto [rest, fault] = std::from_chars(line.data(), line.data() + line.size(), kib);
        // The kernel gives the figure in kB; a line without that unit is not one it wrote.
        if (fault != std::errc() || kib < 0 || std::string_view(rest, line.data() + line.size()) != " kB")
            return std::nullopt;
        return kib * 1024;
    }
    return std::nullopt;
}

std::optional<std::int64_t> availableMemory()
{
    std::ifstream meminfo("/proc/meminfo");
    if (!meminfo)
        return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(meminfo), std::istreambuf_iterator<char>()};
    return memAvailableOf(text);
}

} // namespace platform
