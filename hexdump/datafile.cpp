#include "hexdump/datafile.h"

#include "platform/regularfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace nibblet {

namespace {

QString notRegularReason(const QString &Path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(Path).constData(), &info) == 0) {
        if (S_ISFIFO(info.st_mode))
            return QStringLiteral("\"%1\" is a FIFO (named pipe), not a file: it is not opened").arg(Path);
        if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
            return QStringLiteral("\"%1\" is a device, not a file: it is not opened").arg(Path);
        if (S_ISSOCK(info.st_mode))
            return QStringLiteral("\"%1\" is a socket, not a file: it is not opened").arg(Path);
    }
    return QStringLiteral("\"%1\" is not a regular file: it is not opened").arg(Path);
}

} // namespace

DataFileSource::~DataFileSource()
{
    ::close(m_fd);
}

std::int64_t DataFileSource::ReadAt(std::int64_t Offset, void *Buffer, std::int64_t Count)
{
    if (Offset < 0 || Count <= 0 || Offset >= m_size)
        return 0;
    const std::int64_t wanted = std::min(Count, m_size - Offset);
    auto *out = static_cast<char *>(Buffer);
    std::int64_t done = 0;
    while (done < wanted) {
        const ssize_t n = ::pread(m_fd, out + done, size_t(wanted - done), off_t(Offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return done > 0 ? done : -1;
        if (n == 0) // shrunk since it was opened
            break;
        done += n;
    }
    return done;
}

DataFileOpen OpenDataFile(const QString &Path)
{
    DataFileOpen result;
    if (Path.isEmpty()) {
        result.error = QStringLiteral("No file name given");
        return result;
    }
    const platform::RegularFileOpen opened = platform::openRegularFile(Path);
    switch (opened.status) {
    case platform::RegularFileOpen::Status::Opened:
        break;
    case platform::RegularFileOpen::Status::NotRegular:
        result.error = notRegularReason(Path);
        return result;
    default:
        result.error = QStringLiteral("%1: %2").arg(Path, opened.reason());
        return result;
    }
    struct stat info = {};
    if (::fstat(opened.fd, &info) != 0) {
        result.error = QStringLiteral("%1: %2").arg(Path, QString::fromLocal8Bit(std::strerror(errno)));
        ::close(opened.fd);
        return result;
    }
    result.source.reset(new DataFileSource(opened.fd, std::int64_t(info.st_size)));
    return result;
}

} // namespace nibblet
