#pragma once
// Wall-clock timing for the benchmarks, and `wc -l` run beside them on the same file.
#include <QByteArray>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Wall time of `wc -l` on the file, its output thrown away.
inline double wcSeconds(const QByteArray &path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>("wc"), const_cast<char *>("-l"), const_cast<char *>(path.constData()), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    const int started = posix_spawnp(&child, "wc", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        throw std::runtime_error("cannot start wc");
    int status = 0;
    waitpid(child, &status, 0);
    return secondsSince(start);
}

} // namespace bench
