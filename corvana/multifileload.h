#pragma once
// The list of files that the multi-file open loads as chunks of one view: the count and size
// limits they are picked under, and the moves and removals the dialog makes before loading.
#include "sharedforms/datadefs.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct TMultiFileLimits
{
    std::int32_t ChunkSize = 255; // most files one pick may hold
    std::int32_t FileSize = 4;    // gigabytes of 1,000,000,000 bytes, for each file and for the total
};

enum class TSizeCheck { Passed, TooLarge, OpenFailed };

// Takes the file's size into Size and adds it to MultiFileTotalSize; TooLarge, after the error
// box, when the file or the total is over the limit. OpenFailed with OpenError when the file
// cannot be opened, for the application's error box.
TSizeCheck CheckFileSizeLimit(const QString &FileName, std::int64_t &Size, std::int32_t FileSizeLimit,
                              QString *OpenError = nullptr);

void ClearMultiFileList();

struct TPickResult
{
    enum TStatus {
        Accepted,     // every picked file is in the list
        TooManyFiles, // more than ChunkSize in one pick: error box shown, nothing added
        TooLarge,     // error box shown; the files before this one were added
        OpenFailed,   // see Error; the files before this one were added
    };
    TStatus Status = Accepted;
    QString Error;
};

// The first pick of the command: a new running total, then, unless there are too many files, a
// new list of the files that pass the size check, up to the first that does not.
TPickResult StartMultiFileList(const QStringList &Picked, const TMultiFileLimits &Limits);
// A further pick appended to the list; the running total goes on.
TPickResult AddToMultiFileList(const QStringList &Picked, const TMultiFileLimits &Limits);

// Moves entry Index one place towards the top (Delta -1) or the bottom (Delta 1); false when it
// is already there or out of range.
bool MoveMultiFileEntry(TMultiFileList &List, int Index, int Delta);
// Removes the entries at the given indexes, in any order.
void RemoveMultiFileEntries(TMultiFileList &List, std::vector<int> Indexes);
