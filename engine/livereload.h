#pragma once
// Following a log that another program writes: what the file grew by is taken into the line
// store as new chunks, up to its last line end, and the line records grow by the new lines.
// The cost follows the growth, not the log: nothing old is copied, mapped or renumbered.
#include "engine/datadefs.h"

#include <QString>

#include <cstdint>

class TTextList;

struct TReloadGrowth
{
    enum TStatus {
        NoGrowth,  // nothing new, or only an unfinished last line
        Added,
        Shrunk,    // the file is smaller than what was loaded, or begins otherwise: truncated or replaced
        MultiFile, // a view of several files follows none of them
        Failed,    // see Error; what was added before the failure stays
    };
    TStatus Status = NoGrowth;
    std::int64_t Lines = 0;
    std::int32_t Chunks = 0;   // chunks added
    std::int32_t FirstNewChunk = 0;
    // The last rows of the view before, whose line was still being written when the file was
    // opened: the new chunks hold it again, whole, so the new lines begin at their row. Their
    // records and hits go; Lines counts them among the new lines.
    std::int32_t ReplacedRows = 0;
    QString Error;
};

// Takes the growth of the store's file as chunks of at most ChunkSize x 1,000,000 bytes, each
// ending at a line end (CR, LF or CR LF); a last line without its line end waits for the next
// call, and an LF that completes a CR LF pair of the last call is no line of its own.
TReloadGrowth TakeGrowth(TTextList &Store);

// Records for the lines of the active chunks from FirstNewChunk on, after the records of the
// active chunks before it (each active chunk's lines follow the lines before it, so the new ones
// come last; records of replaced rows are dropped first). The array grows by half its size when
// it is full, so a run of reloads copies it only rarely.
void AppendLineRecords(TStringObjectArray &Records, const TTextList &Store, std::int32_t FirstNewChunk);

// Room for the records of reloads to come (half the present count more), so that the one copy
// of the array that growing it takes happens when following starts and not inside a reload.
void ReserveLineRecordRoom(TStringObjectArray &Records);

// The live status strip's message for a growth that could not be followed; empty otherwise.
QString GrowthProblemText(const TReloadGrowth &Growth, const QString &FileName);
