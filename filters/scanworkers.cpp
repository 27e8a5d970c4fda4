#include "filters/scanworkers.h"

#include "platform/usablecpus.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace filters {

bool runScanTasks(const ScanTasks &tasks, const ScanControl &control)
{
    if (tasks.count == 0)
        return true;
    std::int64_t total = 0;
    for (std::size_t t = 0; t < tasks.count; ++t)
        total += tasks.lines(t);

    std::atomic<std::size_t> next{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t running = 0;
    std::exception_ptr failure;

    const auto work = [&] {
        for (std::size_t t; !stop.load(std::memory_order_relaxed) && (t = next.fetch_add(1)) < tasks.count;) {
            if (tasks.skip && tasks.skip(t))
                continue;
            try {
                tasks.run(t);
            } catch (...) {
                const std::lock_guard lock(mutex);
                if (!failure)
                    failure = std::current_exception();
                stop = true;
            }
            done.fetch_add(tasks.lines(t), std::memory_order_relaxed);
        }
        const std::lock_guard lock(mutex);
        if (--running == 0)
            finished.notify_all();
    };

    const unsigned cores = platform::usableCpus();
    const std::size_t threadCount =
        std::min<std::size_t>(tasks.count, control.threads > 0 ? std::size_t(control.threads) : cores);
    std::vector<std::thread> threads;
    threads.reserve(threadCount);
    {
        const std::lock_guard lock(mutex);
        running = threadCount;
    }
    try {
        for (std::size_t i = 0; i < threadCount; ++i)
            threads.emplace_back(work);
    } catch (...) {
        // Fewer threads than planned: the ones running do all the work.
        const std::lock_guard lock(mutex);
        running -= threadCount - threads.size();
        if (threads.empty())
            throw;
    }

    bool aborted = false;
    {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; })) {
            lock.unlock();
            if (control.progress)
                control.progress(done.load(std::memory_order_relaxed), total);
            if (!aborted && control.abortRequested && control.abortRequested()) {
                aborted = true;
                stop = true;
            }
            lock.lock();
        }
    }
    for (std::thread &thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
    return !aborted;
}

} // namespace filters
