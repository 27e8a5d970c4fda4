#include "mappedtext.h"

#include "faultguard.h"
#include "regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

constexpr char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool containsUpper(const char *begin, const char *end, QByteArrayView upperText)
{
    const auto length = std::size_t(upperText.size());
    for (const char *p = begin; std::size_t(end - p) >= length; ++p) {
        std::size_t k = 0;
        while (k < length && upperAscii(p[k]) == upperText[k])
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

} // namespace

MappedTextFile::MappedTextFile(const QString &path, const LineIndexOptions &options)
    : MappedTextFile(path, CountFirst{}, options)
{
    indexLines();
}

MappedTextFile::MappedTextFile(const QString &path, CountFirst, const LineIndexOptions &options)
    : m_maxLines(options.maxLines), m_path(path)
{
    const RegularFileOpen opened = openRegularFile(path);
    m_fd = opened.fd;
    struct stat info = {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0) {
        m_status = Status::OpenFailed;
        m_error = QStringLiteral("The file %1 could not be opened: %2")
                      .arg(path, m_fd < 0 ? opened.reason() : systemError(errno));
        return;
    }
    m_status = Status::Empty;
    if (info.st_size <= 0)
        return;
    void *mapped = ::mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_SHARED, m_fd, 0);
    if (mapped == MAP_FAILED) {
        m_status = Status::MapFailed;
        m_error = QStringLiteral("The file %1 could not be mapped into memory: %2").arg(path, systemError(errno));
        return;
    }
    m_data = static_cast<const char *>(mapped);
    m_size = std::uint64_t(info.st_size);
    m_readable = m_size;
    // One pass from front to back: let the kernel read ahead of it.
    ::madvise(mapped, m_size, MADV_SEQUENTIAL);
    ::madvise(mapped, m_size, MADV_WILLNEED);
    m_counted = countLines(m_data, m_size, options);
    if (m_counted.lines > m_maxLines) {
        m_status = Status::TooManyLines;
        m_error = QStringLiteral("The file %1 has more than %2 lines").arg(path).arg(m_maxLines);
        return;
    }
    m_status = Status::Counted;
}

void MappedTextFile::indexLines(const LineSliceSink &sink)
{
    if (m_status != Status::Counted)
        return;
    LineIndex index;
    try {
        index = indexCountedLines(m_data, m_size, m_counted, sink);
    } catch (const std::bad_alloc &) {
        m_status = Status::MapFailed;
        m_error = QStringLiteral("The line index of %1 does not fit into memory").arg(m_path);
        return;
    }
    m_counted = {};
    // Lines are read in any order from now on.
    ::madvise(const_cast<char *>(m_data), m_size, MADV_NORMAL);
    if (index.outcome == LineIndex::Outcome::CutShort)
        noteVanishedBytes();
    m_starts = std::move(index.starts);
    m_status = Status::Mapped;
}

MappedTextFile::~MappedTextFile()
{
    if (m_data)
        ::munmap(const_cast<char *>(m_data), m_size);
    if (m_fd >= 0)
        ::close(m_fd);
}

void MappedTextFile::noteVanishedBytes() const
{
    struct stat info = {};
    const std::uint64_t now = ::fstat(m_fd, &info) == 0 ? std::uint64_t(std::max<off_t>(info.st_size, 0)) : 0;
    std::uint64_t readable = m_readable.load(std::memory_order_relaxed);
    while (now < readable && !m_readable.compare_exchange_weak(readable, now, std::memory_order_relaxed)) {
    }
}

const char *MappedTextFile::readableLine(std::uint32_t i, const char *&readableEnd) const
{
    if (i >= count())
        return nullptr;
    const std::uint64_t readable = m_readable.load(std::memory_order_relaxed);
    const std::uint64_t start = m_starts[i];
    readableEnd = m_data + readable;
    return start < readable ? m_data + start : nullptr;
}

template <typename Read>
bool MappedTextFile::readLine(std::uint32_t i, Read read) const
{
    // A fault means the file was cut short under the read. Once its new size is noted, a line
    // that straddles the new end is read again up to there, so even the first read is right.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const char *end = nullptr;
        const char *begin = readableLine(i, end);
        if (!begin)
            return false;
        if (guardedRead([&] { read(begin, end); }))
            return true;
        noteVanishedBytes();
    }
    return false;
}

QByteArray MappedTextFile::line(std::uint32_t i) const
{
    QByteArray text;
    // One guard for finding the end and copying: the allocation between reads no mapped byte,
    // so a fault can only come from the search or the copy, where nothing needs unwinding.
    if (readLine(i, [&](const char *begin, const char *end) {
            const char *lineEnd = findLineEnd(begin, end);
            text = QByteArray(lineEnd - begin, Qt::Uninitialized);
            std::memcpy(text.data(), begin, std::size_t(lineEnd - begin));
        }))
        return text;
    return {};
}

bool MappedTextFile::lineContains(std::uint32_t i, QByteArrayView upperText) const
{
    bool found = false;
    return !upperText.isEmpty() && readLine(i, [&](const char *begin, const char *end) {
        found = containsUpper(begin, findLineEnd(begin, end), upperText);
    }) && found;
}

std::uint64_t MappedTextFile::unendedLastLineBytes() const
{
    if (count() == 0)
        return 0;
    std::uint64_t bytes = 0;
    readLine(count() - 1, [&](const char *begin, const char *end) {
        if (end == m_data + m_size && end > begin && end[-1] != '\n' && end[-1] != '\r')
            bytes = std::uint64_t(end - begin);
    });
    return bytes;
}

} // namespace platform
