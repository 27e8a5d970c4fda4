#include "savefile.h"

#include "regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

const char kSavingMark[] = ".saving-";

// "<name>.saving-<pid>-XXXXXX" as mkostemp fills it in.
const QRegularExpression &staleSaveName()
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.saving-([0-9]+)-[A-Za-z0-9]{6}$"));
    return pattern;
}

bool processRuns(pid_t pid)
{
    return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH);
}

// Ours and abandoned: a regular file of this user whose writer is gone and holds no lock on it.
// A process that reuses the number only keeps the file a while longer.
bool isAbandonedSave(int folderFd, const char *name, pid_t writer)
{
    if (processRuns(writer))
        return false;
    const int fd = ::openat(folderFd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info = {};
    const bool abandoned = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid()
        && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return abandoned;
}

} // namespace

void removeStaleSaves(const QString &folder)
{
    DIR *dir = ::opendir(QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return;
    const int folderFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (!std::strstr(entry->d_name, kSavingMark))
            continue;
        const QRegularExpressionMatch match = staleSaveName().match(QFile::decodeName(entry->d_name));
        if (match.hasMatch() && isAbandonedSave(folderFd, entry->d_name, pid_t(match.captured(1).toLongLong())))
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

ReplacingFile::ReplacingFile(const QString &target)
{
    const QFileInfo info(target);
    m_path = QFile::encodeName(info.isSymLink() && info.exists() ? info.canonicalFilePath() : target);
}

ReplacingFile::~ReplacingFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_tempPath.isEmpty())
        ::unlink(m_tempPath.constData());
}

bool ReplacingFile::fail(QString *error, int errorNumber)
{
    if (error)
        *error = systemWords(errorNumber);
    return false;
}

bool ReplacingFile::open(QString *error)
{
    // A folder, FIFO or device in the target's place is not the user's file to replace.
    struct stat present = {};
    if (::stat(m_path.constData(), &present) == 0 && !S_ISREG(present.st_mode)) {
        RegularFileOpen refused;
        refused.status = S_ISDIR(present.st_mode) ? RegularFileOpen::Status::IsDirectory
                                                  : RegularFileOpen::Status::NotRegular;
        if (error)
            *error = refused.reason();
        return false;
    }
    removeStaleSaves(QFileInfo(QFile::decodeName(m_path)).path());
    m_tempPath = m_path + kSavingMark + QByteArray::number(::getpid()) + "-XXXXXX";
    m_fd = ::mkostemp(m_tempPath.data(), O_CLOEXEC);
    if (m_fd < 0) {
        const int why = errno;
        m_tempPath.clear();
        return fail(error, why);
    }
    // Held until the file is closed, it tells a later cleanup that this save is still running.
    ::flock(m_fd, LOCK_EX);
    return true;
}

bool ReplacingFile::write(const QByteArray &bytes, QString *error)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(error, errno);
        data += n;
        left -= n;
    }
    return true;
}

bool ReplacingFile::commit(QString *error)
{
    if (m_fd < 0)
        return fail(error, EBADF);
    struct stat old = {};
    mode_t mode;
    if (::stat(m_path.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int fault = ::fchmod(m_fd, mode) == 0 ? 0 : errno;
    if (::close(m_fd) != 0 && fault == 0)
        fault = errno;
    m_fd = -1;
    if (fault == 0 && ::rename(m_tempPath.constData(), m_path.constData()) != 0)
        fault = errno;
    if (fault != 0)
        return fail(error, fault);
    m_tempPath.clear();
    return true;
}

bool replaceFileContents(const QString &fileName, const QByteArray &bytes, QString *error)
{
    ReplacingFile file(fileName);
    return file.open(error) && file.write(bytes, error) && file.commit(error);
}

bool createNewFile(const QString &path, bool *exists, QString *error)
{
    *exists = false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    *exists = errno == EEXIST;
    if (error && !*exists)
        *error = systemWords(errno);
    return false;
}

} // namespace platform
