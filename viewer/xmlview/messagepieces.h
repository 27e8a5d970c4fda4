#pragma once
// Runs the pieces of one walk over many messages on worker threads while the calling thread
// waits: a search of a million messages takes a fraction of the time on several cores. The
// threads live for one run only and are joined before it returns; what each piece finds goes
// into the caller's own slot for that piece, so the result is the one a single pass gives.
#include <functional>

namespace xmlview {

struct MessagePieces
{
    int count = 0;
    // Runs one piece on worker Worker (0 to workers - 1); true when the piece holds a hit.
    std::function<bool(int worker, int piece)> run;
    // Pieces are in walking order; with this, those after the first piece with a hit are left
    // out, as the caller wants the nearest hit only.
    bool nearestOnly = false;
};

// How many workers a run of Pieces uses: one per usable processor, eight at most.
int pieceWorkers(int pieces);
// An exception thrown by a piece is thrown again here once every worker has ended.
void runMessagePieces(const MessagePieces &pieces);

} // namespace xmlview
