#pragma once
// One round of opening a log the way the main window does (checks, line store, line records,
// the first screen of rows), and `wc -l` on the same file, for the opening benchmarks.
#include "core/clTextList.h"
#include "core/datadefs.h"
#include "core/logloader.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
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

struct LoadRound
{
    double seconds = 0;
    std::int64_t lines = 0;
    double bytesPerLine = 0; // line index and line records
    std::int64_t firstRowBytes = 0;
    TLoadOutcome outcome = TLoadOutcome::Declined;
};

// Rows a screen of the main grid shows.
constexpr std::int32_t kFirstRows = 60;

// Frees the view of the round before, untimed, then opens the file and reads its first rows.
inline LoadRound loadRound(TLogLoader &loader, const QString &path, const TLoadOptions &options)
{
    delete TextList;
    TextList = nullptr;
    ClearLineRecords(LineRecords);
    CurrentFileName.clear();

    LoadRound round;
    const auto start = Clock::now();
    round.outcome = loader.OpenLogFile(path, false, options).Outcome;
    for (std::size_t row = 0; row < LineRecords.size() && row < std::size_t(kFirstRows); ++row)
        round.firstRowBytes += TextList->GetLine(LineRecords[row].iLine, LineRecords[row].iChunk).size();
    round.seconds = secondsSince(start);

    if (TextList && TextList->Count() > 0) {
        round.lines = TextList->Count();
        const std::size_t indexBytes = TextList->ChunkMap(1) ? TextList->ChunkMap(1)->indexBytes() : 0;
        round.bytesPerLine = double(indexBytes + LineRecords.capacity() * sizeof(TStringObject)) / double(round.lines);
    }
    return round;
}

} // namespace bench
