#pragma once
// The running processes as /proc shows them: what a process list needs and what ties a process
// to the terminal it writes to.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

struct ProcessInfo
{
    std::uint32_t pid = 0;
    std::uint32_t parentPid = 0;
    QString name;     // the kernel's short command name
    QString exePath;  // the program file; empty when it may not be read (another user's process)
    std::uint32_t ttyNr = 0; // the controlling terminal's device number, 0 for none
};

// One process; nothing when it has gone or /proc cannot be read.
std::optional<ProcessInfo> readProcess(std::uint32_t pid, const QString &procRoot = QStringLiteral("/proc"));
// Every process, in ascending process ID order.
std::vector<ProcessInfo> listProcesses(const QString &procRoot = QStringLiteral("/proc"));
// The full path of a process's program file; empty when it cannot be had.
QString processImagePath(std::uint32_t pid, const QString &procRoot = QStringLiteral("/proc"));
bool processAlive(std::uint32_t pid);

} // namespace platform
