#include "downloader/downloadfolder.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace downloader {

std::optional<TDownloadFolder> TDownloadFolder::Create(const QString &Parent)
{
    QString parent = Parent.isEmpty() ? QDir::tempPath() : Parent;
    if (!parent.endsWith(QLatin1Char('/')))
        parent += QLatin1Char('/');
    QByteArray pattern = QFile::encodeName(parent + QStringLiteral("Skiffet-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return std::nullopt;
    return TDownloadFolder(QFile::decodeName(pattern) + QLatin1Char('/'));
}

void TDownloadFolder::RemoveIfEmpty() const
{
    ::rmdir(QFile::encodeName(m_path).constData());
}

bool IsPlainFileName(const QString &Name)
{
    return !Name.isEmpty() && Name != QLatin1String(".") && Name != QLatin1String("..") &&
           !Name.contains(QLatin1Char('/')) && !Name.contains(QChar(0));
}

int CreateFileExclusively(const QString &Path)
{
    const QByteArray path = QFile::encodeName(Path);
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
            errno = EEXIST;
            return -1;
        }
        // unlink removes a link itself, never what it points to.
        if (::unlink(path.constData()) != 0)
            return -1;
    }
    return ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

} // namespace downloader
