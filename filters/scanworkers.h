#pragma once
// Runs the pieces of one long scan on worker threads while the calling thread waits, reports
// progress at most every 100 ms and asks whether to stop. The threads live for one run only and
// are joined before it returns; they never touch anything but the pieces they are given.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace filters {

// What a long scan tells its caller and asks of it; both run on the calling thread.
struct ScanControl
{
    // Lines done and lines in all; called at most every 100 ms while workers run.
    std::function<void(std::int64_t done, std::int64_t total)> progress;
    // Asked as often as progress is reported; true ends the scan without a result.
    std::function<bool()> abortRequested;
    // Worker threads; 0: one per processor core.
    int threads = 0;
    // Bytes of the log per piece of work; small enough for a core's cache to hold the piece
    // while every pattern is searched in it. Results never depend on it.
    std::uint64_t pieceBytes = 256 * 1024;
    // Lines per piece of work where line records are walked one by one (rounded up to a
    // multiple of 64): few enough that a core's cache holds the piece's records from one walk
    // to the next. Results never depend on it either.
    std::int64_t pieceLines = 16 * 1024;
};

struct ScanTasks
{
    std::size_t count = 0;
    std::function<void(std::size_t task)> run;
    std::function<std::int64_t(std::size_t task)> lines; // for progress
    // Asked before a task starts; true leaves it out (a search that has its answer already).
    std::function<bool(std::size_t task)> skip;
};

// False when the caller asked to stop; tasks that had started are finished first. An exception
// thrown by a task is thrown again here after every thread has ended.
bool runScanTasks(const ScanTasks &tasks, const ScanControl &control);

} // namespace filters
