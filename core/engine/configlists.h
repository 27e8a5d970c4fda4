#pragma once
// The user-maintained configuration lists of the log analyzer and their XML files in the
// configuration folder: records, the global lists that own them, loaders, savers, lookups and
// the init and free routines. Loaders keep what the list holds when the file is missing; savers
// write through a temporary file and a rename and never replace a file that could not be read.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// ---- Filter file list ("fltlist.xml") ----

// One stored filter configuration.
struct TFltFileListEntry
{
    std::int32_t idx = 0;
    QString sName;
    QString sInfo;
    QString sFn; // path of the filter configuration file
};
using TFltFileList = std::vector<std::unique_ptr<TFltFileListEntry>>;
extern TFltFileList FltFileList;

// Reads FileName into FltFileList, appending; false when the file exists but cannot be read (the
// list is then unchanged). Entries whose configuration file is missing are kept, so that they
// are written back; choosers show only those IsFilterFileAvailable accepts. Entries without an
// id get new ones after the whole file is read, so they never take an id the file uses.
bool LoadFilterFileList(const QString &FileName);
// Writes FltFileList to FileName; false with Error set when it could not be written.
bool SaveFilterFileList(const QString &FileName, QString *Error = nullptr);
void FreeFilterFileList();

// The entry's configuration file exists.
bool IsFilterFileAvailable(const TFltFileListEntry &Entry);
// The first entry whose sFn is FileName, compared exactly; nullptr when none.
TFltFileListEntry *FindFilterFileEntry(const QString &FileName);
// A new entry with the next filter file id k, named "Flt_Conf_"k, for the file
// ConfigFolder + "fltconfig_"k".xml", appended to FltFileList. ConfigFolder ends with "/".
TFltFileListEntry &AddFilterFileEntry(const QString &ConfigFolder);
// Path names a file "fltconfig_<digits>.xml" directly inside ConfigFolder: the only files a
// delete of a stored configuration may remove (any other path in the list only drops the entry).
bool IsOwnFilterConfigFile(const QString &Path, const QString &ConfigFolder);
