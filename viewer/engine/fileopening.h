#pragma once
// The road every file takes before it is shown: its size is checked, it is copied into the work
// folder, a zip or gzip copy is unpacked, and the view is chosen from the processed file's
// content. The window shows the outcome; nothing here shows a window.
#include "viewer/engine/filekind.h"
#include "viewer/engine/viewernotes.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace pagelyn {

struct PreparedFile
{
    enum class Status {
        TooLarge,   // above the size limit; nothing was copied
        Missing,    // the file or what unpacking made of it is not there
        Prepared,
    };
    Status status = Status::Missing;
    QString workFile;          // the copy in the work folder (set when a copy was tried)
    QString procFile;          // the file to show: the work copy or the file unpacked from it
    bool unpacked = false;
    std::int64_t origSize = -1;
    std::int64_t procSize = 0;
    ViewerNotes notes;         // in the order they arose
};

class FileOpening
{
public:
    // WorkFolder with a trailing "/"; Limit: the largest file processed, in and out of archives.
    explicit FileOpening(QString WorkFolder, std::int64_t Limit = MaxProcessedSize);

    // Steps up to the processed file. A file that cannot be copied (a folder, an unreadable
    // file) is noted with the system's reason and counts as missing.
    PreparedFile Prepare(const QString &Path) const;

    QString WorkFolder() const { return m_folder; }
    std::int64_t Limit() const { return m_limit; }

private:
    QString m_folder;
    std::int64_t m_limit;
};

// The view for a processed file, as the road picks it: a picture (returned in Picture), else
// DetectFileKind.
TViewKind ChooseView(const QString &ProcFile, const QStringList &MediaExt, bool MediaAvailable, QImage &Picture);

} // namespace pagelyn
