#pragma once
// One round of opening a log the way the main window does (checks, line store, line records,
// the first screen of rows), and `wc -l` on the same file, for the opening benchmarks.
#include "engine/clTextList.h"
#include "engine/datadefs.h"
#include "engine/logloader.h"
#include "bench/childtiming.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace bench {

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

// Frees the view that the shared globals hold.
inline void releaseView()
{
    delete TextList;
    TextList = nullptr;
    ClearLineRecords(LineRecords);
    CurrentFileName.clear();
}

// Frees the view of the round before, untimed, then opens the file and reads its first rows.
inline LoadRound loadRound(TLogLoader &loader, const QString &path, const TLoadOptions &options)
{
    releaseView();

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
