#pragma once
// Changes to the list of stored filter configurations that the list and the configuration
// dialog make, without widgets: deleting an entry with its own file, and naming the entry of a
// configuration file.
#include "core/engine/configlists.h"

#include <QString>

enum class TFltEntryRemoval {
    Removed,     // the entry is gone, with its file when that was one of the program's own
    InUse,       // the entry names the configuration in use: nothing changed
    NotFound,    // no entry with that id
    FileNotRemoved, // its own file exists but could not be deleted: the entry stays
};

// Removes the entry with id Idx from List. Only a file named "fltconfig_<digits>.xml" directly
// inside ConfigFolder is deleted (and only when it exists); any other path the list names is
// left alone, since "fltlist.xml" is a file the user can edit. Error holds the system's words
// when the file could not be deleted.
TFltEntryRemoval RemoveFilterFileEntry(TFltFileList &List, std::int32_t Idx, const QString &InUseFileName,
                                       const QString &ConfigFolder, QString *Error = nullptr);

// The entry with id Idx; nullptr when none.
TFltFileListEntry *FilterFileEntryByIdx(TFltFileList &List, std::int32_t Idx);
