#include "viewer/engine/fileopening.h"

#include "viewer/engine/GenWin.h"
#include "viewer/engine/archiveunpack.h"
#include "viewer/engine/picturedecode.h"
#include "viewer/engine/workcopy.h"

#include <QFile>
#include <QFileInfo>

namespace pagelyn {

FileOpening::FileOpening(QString WorkFolder, std::int64_t Limit) : m_folder(std::move(WorkFolder)), m_limit(Limit) {}

PreparedFile FileOpening::Prepare(const QString &Path) const
{
    PreparedFile result;
    result.origSize = GetFileSize64(Path);
    if (result.origSize > m_limit) {
        result.status = PreparedFile::Status::TooLarge;
        result.notes.push_back(ErrorNote(TooLargeText));
        return result;
    }
    if (Path.isEmpty() || result.origSize < 0)
        return result;

    result.workFile = m_folder + QFileInfo(Path).fileName();
    const CopyResult copied = CopyWorkFile(Path, result.workFile);
    if (!copied.ok) {
        result.notes.push_back(ErrorNote(QStringLiteral("\"%1\" cannot be opened: %2").arg(Path, copied.error)));
        return result;
    }
    UnpackResult unpacked = ArchiveUnpacker(m_folder, m_limit).UnpackToTemp(result.workFile);
    result.notes.insert(result.notes.end(), unpacked.notes.begin(), unpacked.notes.end());
    result.procFile = unpacked.processedPath;
    result.unpacked = unpacked.unpacked;
    if (!QFileInfo(result.procFile).isFile())
        return result;
    result.procSize = GetFileSize64(result.procFile);
    result.status = PreparedFile::Status::Prepared;
    return result;
}

TViewKind ChooseView(const QString &ProcFile, const QStringList &MediaExt, bool MediaAvailable, QImage &Picture)
{
    Picture = DecodePicture(ProcFile);
    if (Picture.width() > 0)
        return vkImage;
    QFile data(ProcFile);
    if (!data.open(QIODevice::ReadOnly))
        return vkHex;
    return DetectFileKind(data, ProcFile, MediaExt, MediaAvailable);
}

} // namespace pagelyn
