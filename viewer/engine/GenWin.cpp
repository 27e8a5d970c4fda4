#include "viewer/engine/GenWin.h"

#include <QFile>

#include <sys/stat.h>

namespace pagelyn {

std::int64_t GetFileSize64(const QString &Path)
{
    struct stat info {};
    // lstat: the entry itself, as a directory search finds it.
    if (Path.isEmpty() || ::lstat(QFile::encodeName(Path).constData(), &info) != 0)
        return -1;
    return std::int64_t(info.st_size);
}

} // namespace pagelyn
