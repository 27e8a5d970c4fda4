#include "viewer/engine/archiveunpack.h"

#include <QFile>
#include <QFileInfo>

#include <minizip/unzip.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace pagelyn {

namespace {

constexpr unsigned BlockSize = 1 << 20;

// Writes all of Data; false on a write error.
bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        data += put;
        size -= std::size_t(put);
    }
    return true;
}

// Closes the output and, unless it was kept, removes it again.
class OutputFile
{
public:
    OutputFile(int fd, QString path) : m_fd(fd), m_path(std::move(path)) {}
    ~OutputFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_kept && !m_path.isEmpty())
            QFile::remove(m_path);
    }
    int fd() const { return m_fd; }
    // Closes the file; true when everything written reached it.
    bool Keep()
    {
        const int fd = std::exchange(m_fd, -1);
        m_kept = ::close(fd) == 0;
        return m_kept;
    }

private:
    int m_fd;
    QString m_path;
    bool m_kept = false;
};

struct ZipCloser
{
    void operator()(void *zip) const { unzClose(zip); }
};
struct GzCloser
{
    void operator()(gzFile_s *gz) const { gzclose_r(gz); }
};

// A generated name for output that would otherwise replace the work copy it comes from.
QString besideWorkCopy(const QString &name, const QString &workCopy)
{
    return name == QFileInfo(workCopy).fileName() ? TickCountText() + QStringLiteral(".tmp") : name;
}

bool startsLikeZip(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArray("PK\x03\x04", 4) || head == QByteArray("PK\x05\x06", 4);
}

} // namespace

QString SafeEntryName(const QString &EntryName)
{
    const qsizetype cut = std::max(EntryName.lastIndexOf(QLatin1Char('/')), EntryName.lastIndexOf(QLatin1Char('\\')));
    const QString name = EntryName.mid(cut + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

QString TickCountText()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return QString::number(std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000);
}

ArchiveUnpacker::ArchiveUnpacker(QString WorkFolder, std::int64_t Limit)
    : m_folder(std::move(WorkFolder)), m_limit(Limit)
{
}

UnpackResult ArchiveUnpacker::UnpackToTemp(const QString &WorkCopy) const
{
    UnpackResult result{WorkCopy, false, {}};
    // A zip that held nothing extractable still gets the gzip test, as the archive itself may
    // be gzip data; a zip whose entry failed is shown as it is.
    if (UnzipFirstEntry(WorkCopy, result) == Outcome::NotThisKind)
        Gunzip(WorkCopy, result);
    return result;
}

int ArchiveUnpacker::CreateOutput(const QString &Name, QString &Path) const
{
    // A fresh regular file: an existing name is removed first and never followed, and the
    // unpacked bytes are never executable.
    Path = m_folder + Name;
    const QByteArray path = QFile::encodeName(Path);
    ::unlink(path.constData());
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        Path.clear();
    return fd;
}

ArchiveUnpacker::Outcome ArchiveUnpacker::UnzipFirstEntry(const QString &WorkCopy, UnpackResult &Result) const
{
    const std::unique_ptr<void, ZipCloser> zip(unzOpen64(QFile::encodeName(WorkCopy).constData()));
    if (!zip) {
        // An archive without entries, or one too damaged to list them, still begins as a zip does.
        if (startsLikeZip(WorkCopy))
            Result.notes.push_back(ErrorNote(EmptyArchiveText));
        return Outcome::NotThisKind;
    }
    unz_global_info64 global {};
    if (unzGetGlobalInfo64(zip.get(), &global) != UNZ_OK || global.number_entry == 0
        || unzGoToFirstFile(zip.get()) != UNZ_OK) {
        Result.notes.push_back(ErrorNote(EmptyArchiveText));
        return Outcome::NotThisKind;
    }
    if (global.number_entry > 1)
        Result.notes.push_back(InformationNote(SeveralEntriesText));

    unz_file_info64 info {};
    char rawName[4096] = {};
    if (unzGetCurrentFileInfo64(zip.get(), &info, rawName, sizeof rawName - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
        Result.notes.push_back(ErrorNote(EmptyArchiveText));
        return Outcome::Failed;
    }
    // The declared size is only a claim; the count while inflating below holds either way.
    if (std::int64_t(info.uncompressed_size) > m_limit) {
        Result.notes.push_back(ErrorNote(TooLargeText));
        return Outcome::Failed;
    }
    // Names flagged UTF-8 (bit 11) and the others alike are read as UTF-8, which keeps every "/".
    QString name = SafeEntryName(QString::fromUtf8(rawName));
    name = besideWorkCopy(name.isEmpty() ? TickCountText() + QStringLiteral(".tmp") : name, WorkCopy);

    QString path;
    const int fd = CreateOutput(name, path);
    OutputFile output(fd, path);
    if (output.fd() < 0 || unzOpenCurrentFile(zip.get()) != UNZ_OK) {
        Result.notes.push_back(ErrorNote(EmptyArchiveText));
        return Outcome::Failed;
    }
    std::unique_ptr<char[]> block(new char[BlockSize]);
    std::int64_t total = 0;
    int got = 0;
    bool written = true;
    while ((got = unzReadCurrentFile(zip.get(), block.get(), BlockSize)) > 0) {
        total += got;
        if (total > m_limit)
            break;
        if (!(written = writeAll(output.fd(), block.get(), std::size_t(got))))
            break;
    }
    // Closing checks the entry's CRC: damaged stored data reads without an error before it.
    const int closed = unzCloseCurrentFile(zip.get());
    if (total > m_limit) {
        Result.notes.push_back(ErrorNote(TooLargeText));
        return Outcome::Failed;
    }
    if (got < 0 || closed != UNZ_OK || !written || !output.Keep()) {
        Result.notes.push_back(ErrorNote(EmptyArchiveText));
        return Outcome::Failed;
    }
    Result.processedPath = path;
    Result.unpacked = true;
    return Outcome::Extracted;
}

ArchiveUnpacker::Outcome ArchiveUnpacker::Gunzip(const QString &WorkCopy, UnpackResult &Result) const
{
    const std::unique_ptr<gzFile_s, GzCloser> gz(gzopen(QFile::encodeName(WorkCopy).constData(), "rb"));
    if (!gz)
        return Outcome::NotThisKind;
    gzbuffer(gz.get(), 128 * 1024);
    std::unique_ptr<char[]> block(new char[BlockSize]);
    int got = gzread(gz.get(), block.get(), BlockSize);
    // zlib passes data without a gzip header through as it is: that is not gzip.
    if (gzdirect(gz.get()))
        return Outcome::NotThisKind;

    QString path;
    const int fd = CreateOutput(besideWorkCopy(QStringLiteral("gzip_") + TickCountText() + QStringLiteral(".tmp"), WorkCopy), path);
    OutputFile output(fd, path);
    if (output.fd() < 0)
        return Outcome::Failed;
    std::int64_t total = 0;
    bool written = true;
    for (; got > 0; got = gzread(gz.get(), block.get(), BlockSize)) {
        total += got;
        if (total > m_limit)
            break;
        if (!(written = writeAll(output.fd(), block.get(), std::size_t(got))))
            break;
    }
    if (total > m_limit) {
        Result.notes.push_back(ErrorNote(TooLargeText));
        return Outcome::Failed;
    }
    // A truncated stream ends like a complete one; only the error state tells them apart.
    int error = Z_OK;
    const char *reason = gzerror(gz.get(), &error);
    if (got < 0 || (error != Z_OK && error != Z_STREAM_END)) {
        Result.notes.push_back(ErrorNote(QStringLiteral("The gzip data is damaged or incomplete: ")
                                         + QString::fromUtf8(reason)));
        return Outcome::Failed;
    }
    if (!written || !output.Keep())
        return Outcome::Failed;
    Result.processedPath = path;
    Result.unpacked = true;
    return Outcome::Extracted;
}

} // namespace pagelyn
