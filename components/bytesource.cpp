#include "bytesource.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How many of Count bytes at Offset lie inside a source of Size bytes.
std::int64_t available(std::int64_t Size, std::int64_t Offset, std::int64_t Count)
{
    if (Offset < 0 || Count <= 0 || Offset >= Size)
        return 0;
    return std::min(Count, Size - Offset);
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

} // namespace

std::int64_t MemoryByteSource::ReadAt(std::int64_t Offset, void *Buffer, std::int64_t Count)
{
    const std::int64_t n = available(Size(), Offset, Count);
    if (n > 0)
        std::memcpy(Buffer, m_bytes.constData() + Offset, size_t(n));
    return n;
}

std::unique_ptr<FileByteSource> FileByteSource::Open(const QString &Path)
{
    const int fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileByteSource>(new FileByteSource(fd, st.st_size));
}

FileByteSource::~FileByteSource()
{
    ::close(m_fd);
}

std::int64_t FileByteSource::ReadAt(std::int64_t Offset, void *Buffer, std::int64_t Count)
{
    std::int64_t wanted = available(m_size, Offset, Count);
    auto *out = static_cast<char *>(Buffer);
    std::int64_t done = 0;
    while (done < wanted) {
        const ssize_t n = ::pread(m_fd, out + done, size_t(wanted - done), off_t(Offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0) // the file shrank since it was opened
            break;
        done += n;
    }
    return done;
}

std::int64_t HexTextByteSource::ReadAt(std::int64_t Offset, void *Buffer, std::int64_t Count)
{
    const std::int64_t n = available(Size(), Offset, Count);
    auto *out = static_cast<unsigned char *>(Buffer);
    const char *digits = m_text.constData() + 2 * Offset;
    for (std::int64_t i = 0; i < n; ++i)
        out[i] = static_cast<unsigned char>(hexValue(digits[2 * i]) << 4 | hexValue(digits[2 * i + 1]));
    return n;
}
