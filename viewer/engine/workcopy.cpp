#include "viewer/engine/workcopy.h"

#include "platform/regularfile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pagelyn {

namespace {

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class FdCloser
{
public:
    explicit FdCloser(int fd) : m_fd(fd) {}
    ~FdCloser()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    int m_fd;
};

bool sameFile(const struct stat &source, const QByteArray &target)
{
    struct stat info {};
    return ::stat(target.constData(), &info) == 0 && info.st_dev == source.st_dev && info.st_ino == source.st_ino;
}

// Plain reads and writes, for file systems without in-kernel copies.
int copyByReads(int in, int out)
{
    static constexpr std::size_t BlockSize = 1 << 20;
    std::unique_ptr<char[]> block(new char[BlockSize]);
    for (;;) {
        const ssize_t got = ::read(in, block.get(), BlockSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, block.get() + done, std::size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return errno;
            done += put;
        }
    }
}

// The kernel copies Count bytes from In's offset to the same offset in Out (sharing extents where
// the file system can); 0 or errno.
int copyRange(int in, int out, off_t offset, off_t count, bool &copiedAny)
{
    off_t inOffset = offset;
    off_t outOffset = offset;
    while (count > 0) {
        const ssize_t done = ::copy_file_range(in, &inOffset, out, &outOffset, std::size_t(std::min<off_t>(count, 1 << 30)), 0);
        if (done > 0) {
            copiedAny = true;
            count -= done;
            continue;
        }
        if (done == 0)
            return 0; // the source got shorter meanwhile
        if (errno == EINTR)
            continue;
        if (!copiedAny && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
            if (::lseek(in, 0, SEEK_SET) < 0 || ::lseek(out, 0, SEEK_SET) < 0 || ::ftruncate(out, 0) != 0)
                return errno;
            return -1;
        }
        return errno;
    }
    return 0;
}

// The data parts of the file one after the other; holes stay holes, as cp keeps them.
int copyContents(int in, int out, off_t size)
{
    bool copiedAny = false;
    off_t offset = 0;
    while (offset < size) {
        off_t data = ::lseek(in, offset, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            break; // only a hole is left
        if (data < 0)
            data = offset; // no hole support: all of it is data
        off_t hole = ::lseek(in, data, SEEK_HOLE);
        if (hole < 0)
            hole = size;
        const int error = copyRange(in, out, data, hole - data, copiedAny);
        if (error == -1)
            return copyByReads(in, out);
        if (error != 0)
            return error;
        offset = hole;
    }
    return ::ftruncate(out, size) == 0 ? 0 : errno;
}

// A new file beside Target under a name of its own, made as any new file is (mode 0666 less the
// umask); its descriptor, or -1 with errno set.
int createPartialFile(const QByteArray &Target, QByteArray &Partial)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        Partial = Target + ".part-";
        for (int i = 0; i < 6; ++i)
            Partial += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
        const int fd = ::open(Partial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

CopyResult CopyWorkFile(const QString &Source, const QString &Target)
{
    const QByteArray target = QFile::encodeName(Target);
    const platform::RegularFileOpen opened = platform::openRegularFile(Source);
    if (opened.status != platform::RegularFileOpen::Status::Opened) {
        // An older file of that name would otherwise be shown as this one.
        ::unlink(target.constData());
        return {false, opened.reason()};
    }
    FdCloser closeSource(opened.fd);
    struct stat sourceInfo {};
    if (::fstat(opened.fd, &sourceInfo) != 0)
        return {false, reasonOf(errno)};

    if (sameFile(sourceInfo, target))
        return {true, {}};
    // A replaced file keeps its permissions; a new one gets those the umask gives new files.
    struct stat replaced {};
    const bool replacing = ::stat(target.constData(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    // Gone before the copy starts: a copy that fails leaves no older file under that name.
    if (::unlink(target.constData()) != 0 && errno != ENOENT)
        return {false, reasonOf(errno)};

    QByteArray partial;
    const int out = createPartialFile(target, partial);
    if (out < 0)
        return {false, reasonOf(errno)};
    int error = replacing && ::fchmod(out, replaced.st_mode & 0777) != 0 ? errno : 0;
    if (error == 0)
        error = copyContents(opened.fd, out, sourceInfo.st_size);
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(partial.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(partial.constData());
        return {false, reasonOf(error)};
    }
    return {true, {}};
}

} // namespace pagelyn
