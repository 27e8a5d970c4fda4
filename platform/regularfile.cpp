#include "regularfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString systemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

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
    return systemWords(error);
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

namespace {

// No file by that name, nor a folder to hold one.
bool isMissing(const RegularFileOpen &opened)
{
    return opened.status == RegularFileOpen::Status::Failed && (opened.error == ENOENT || opened.error == ENOTDIR);
}

// Reads what fd holds up to maxBytes; refused when there is more.
OwnFileRead readBounded(int fd, qint64 maxBytes)
{
    OwnFileRead result;
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && info.st_size > maxBytes) {
        result.status = OwnFileRead::Status::Refused;
        result.reason = systemWords(EFBIG);
        return result;
    }
    // One byte past the bound tells a file that grew while it was read.
    QByteArray content(qsizetype(std::min<qint64>(info.st_size, maxBytes) + 1), Qt::Uninitialized);
    qint64 filled = 0;
    while (true) {
        if (filled == content.size()) {
            if (filled > maxBytes)
                break;
            content.resize(qsizetype(std::min<qint64>(filled * 2 + 4096, maxBytes + 1)));
        }
        const ssize_t n = ::read(fd, content.data() + filled, size_t(content.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.status = OwnFileRead::Status::Refused;
            result.reason = systemWords(errno);
            return result;
        }
        if (n == 0)
            break;
        filled += n;
    }
    if (filled > maxBytes) {
        result.status = OwnFileRead::Status::Refused;
        result.reason = systemWords(EFBIG);
        return result;
    }
    content.truncate(qsizetype(filled));
    result.status = OwnFileRead::Status::Read;
    result.content = std::move(content);
    return result;
}

} // namespace

OwnFileRead readOwnFile(const QString &path, qint64 maxBytes)
{
    const RegularFileOpen opened = openRegularFile(path);
    if (opened.status != RegularFileOpen::Status::Opened) {
        OwnFileRead result;
        const bool missing = isMissing(opened);
        result.status = missing ? OwnFileRead::Status::Missing : OwnFileRead::Status::Refused;
        result.reason = opened.reason();
        return result;
    }
    OwnFileRead result = readBounded(opened.fd, maxBytes);
    ::close(opened.fd);
    return result;
}

QString ownFileRefusal(const QString &path, qint64 maxBytes)
{
    const RegularFileOpen opened = openRegularFile(path);
    if (isMissing(opened))
        return {};
    if (opened.status != RegularFileOpen::Status::Opened)
        return opened.reason();
    struct stat info = {};
    const bool tooLarge = ::fstat(opened.fd, &info) == 0 && info.st_size > maxBytes;
    ::close(opened.fd);
    return tooLarge ? systemWords(EFBIG) : QString();
}

} // namespace platform
