#pragma once
// The list of log files opened last, newest first: its order and length rules, its rows for the
// recent-files window, and the text file it is kept in between runs.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

constexpr int MaxRecentFiles = 20;

// Puts Path at the top unless the list holds it already, then cuts the list to MaxRecentFiles.
// Paths are compared exactly: names that differ in letter case are different files here.
void AddRecentFile(QStringList &List, const QString &Path);

// Swaps the first entry equal to Path with the first entry of the list; the others stay.
void PromoteRecentFile(QStringList &List, const QString &Path);

// One row of the recent-files window.
struct TRecentFileRow
{
    QString Path;
    std::int64_t Size = -1; // -1 when it cannot be read
    QDateTime Modified;
};

// The rows of the files that still exist, read now; the entries of files that are gone are
// removed from List.
std::vector<TRecentFileRow> TakeExistingRecentFiles(QStringList &List);

// Every non-empty line of FileName, in order and without a limit; an empty list when the file
// does not exist. Empty with Error when it exists but cannot be read.
std::optional<QStringList> ReadRecentFiles(const QString &FileName, QString *Error = nullptr);

// Writes one path per line, each ended by CR LF, through a temporary file renamed over the old
// one. A path holding a line end cannot be stored and is left out. False with Error on failure.
bool WriteRecentFiles(const QString &FileName, const QStringList &List, QString *Error = nullptr);
