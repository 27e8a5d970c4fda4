#pragma once
// Unpacking the work copy when it is a zip archive (its first entry) or gzip data, into the work
// folder. Archives are untrusted: an entry's name keeps only its last part and never names a
// folder, a link or a place outside the work folder; the output stops at a size limit however
// small the archive, and damaged or truncated data is told, never shown as a complete file.
#include "viewer/engine/viewernotes.h"

#include <QString>

#include <cstdint>

namespace pagelyn {

struct UnpackResult
{
    QString processedPath; // the unpacked file, or the work copy itself
    bool unpacked = false;
    ViewerNotes notes;
};

class ArchiveUnpacker
{
public:
    // WorkFolder with a trailing "/"; Limit: the most one unpacked file may hold.
    explicit ArchiveUnpacker(QString WorkFolder, std::int64_t Limit = MaxProcessedSize);

    UnpackResult UnpackToTemp(const QString &WorkCopy) const;

private:
    enum class Outcome { NotThisKind, Extracted, Failed };
    Outcome UnzipFirstEntry(const QString &WorkCopy, UnpackResult &Result) const;
    Outcome Gunzip(const QString &WorkCopy, UnpackResult &Result) const;
    // A new file in the work folder for unpacked bytes; -1 and nothing made when it fails.
    int CreateOutput(const QString &Name, QString &Path) const;

    QString m_folder;
    std::int64_t m_limit;
};

// The file name an entry is extracted under: the part after the last "/" or "\"; empty when
// that part is empty, "." or "..", so that no entry name reaches outside the folder.
QString SafeEntryName(const QString &EntryName);

// Milliseconds since the system started, the number in generated file names.
QString TickCountText();

} // namespace pagelyn
