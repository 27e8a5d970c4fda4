#include "messagepieces.h"

#include "platform/usablecpus.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace xmlview {

int pieceWorkers(int pieces)
{
    return std::clamp(int(platform::usableCpus()), 1, std::min(8, std::max(1, pieces)));
}

void runMessagePieces(const MessagePieces &pieces)
{
    std::atomic<int> nextPiece{0};
    std::atomic<int> nearestHit{pieces.count};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&](int worker) {
        try {
            for (int piece = nextPiece++; piece < pieces.count; piece = nextPiece++) {
                if (pieces.nearestOnly && piece > nearestHit.load())
                    continue;
                if (pieces.run(worker, piece)) {
                    int nearest = nearestHit.load();
                    while (piece < nearest && !nearestHit.compare_exchange_weak(nearest, piece)) {
                    }
                }
            }
        } catch (...) {
            const std::lock_guard<std::mutex> hold(failureLock);
            if (!failure)
                failure = std::current_exception();
            nextPiece = pieces.count; // the others stop after their piece
        }
    };
    const int workers = pieceWorkers(pieces.count);
    if (workers == 1) {
        work(0);
    } else {
        std::vector<std::thread> threads;
        try {
            for (int worker = 1; worker < workers; ++worker)
                threads.emplace_back(work, worker);
        } catch (const std::system_error &) {
            // Fewer threads than asked for: those that run take the remaining pieces.
        }
        work(0);
        for (std::thread &thread : threads)
            thread.join();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace xmlview
