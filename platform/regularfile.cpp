#include "regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

RegularFileOpen refusal(const struct stat &info)
{
    RegularFileOpen result;
    result.status = S_ISDIR(info.st_mode) ? RegularFileOpen::Status::IsDirectory : RegularFileOpen::Status::NotRegular;
    return result;
}

RegularFileOpen failure(int error)
{
    RegularFileOpen result;
    result.error = error;
    return result;
}

} // namespace

QString RegularFileOpen::reason() const
{
    switch (status) {
    case Status::Opened:
        return {};
    case Status::IsDirectory:
        return QStringLiteral("It is a directory");
    case Status::NotRegular:
        return QStringLiteral("File could not be opened");
    case Status::Failed:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

RegularFileOpen openRegularFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0)
        return failure(errno);
    if (!S_ISREG(info.st_mode))
        return refusal(info);
    // Non-blocking, in case a FIFO took the file's place since the check.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return failure(errno);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(fd);
        return S_ISREG(info.st_mode) ? failure(error) : refusal(info);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    RegularFileOpen result;
    result.status = RegularFileOpen::Status::Opened;
    result.fd = fd;
    return result;
}

} // namespace platform
