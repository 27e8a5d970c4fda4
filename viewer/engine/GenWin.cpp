#include "viewer/engine/GenWin.h"

#include <QFile>

#include <sys/stat.h>

namespace pagelyn {

std::int64_t GetFileSize64(const QString &Path)
{
    struct stat info {};
    // Through links: the size limit must hold for the file that would be copied.
    if (Path.isEmpty() || ::stat(QFile::encodeName(Path).constData(), &info) != 0)
        return -1;
    return std::int64_t(info.st_size);
}

} // namespace pagelyn
