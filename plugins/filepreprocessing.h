#pragma once
// Running a whole log file through a data processor: the library is loaded from its configured
// path for this one run (no copy), its file entry point writes a processed file, and the path it
// reports is checked before anyone opens it.
#include "engine/configlists.h"

#include <QString>

enum class TFilePreProcStatus {
    Done,              // OutputPath names the file the processor wrote
    NoLogFile,         // the log file does not exist
    NoProcessor,       // none chosen: the built-in "none", or an entry without a library
    LibraryNotLoaded,
    FunctionMissing,   // no StartDataProcessorFile
    OutputEmpty,       // no output buffer, or an empty path in it
    OutputFileMissing, // the reported path names no file
};

struct TFilePreProcResult
{
    TFilePreProcStatus Status = TFilePreProcStatus::NoLogFile;
    QString OutputPath;
};

// The processor counts as chosen only with an idx of 0 or more and a library name: the built-in
// "none" would otherwise open an empty library name, which is the program itself.
bool IsChosenFileProcessor(const TPreprocEntry *Entry);

// One run of Entry's library over LogFile, its output written into TempFolder (ending with "/").
// The module is freed before this returns, whatever happened.
TFilePreProcResult RunFilePreProcessor(const TPreprocEntry *Entry, const QString &LogFile, const QString &TempFolder);

// The text of the box that reports Status (empty for Done).
QString FilePreProcStatusText(TFilePreProcStatus Status);
