#include "plugins/pluginlibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

Q_LOGGING_CATEGORY(lcPlugins, "corvana.plugins")

namespace plugins {

namespace {

// The files this process has open as modules, by canonical path, with their open counts.
class LoadedFiles
{
public:
    void add(const QString &path)
    {
        std::lock_guard lock(m_mutex);
        ++m_counts[path];
    }
    void remove(const QString &path)
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_counts.find(path);
        if (it != m_counts.end() && --it->second <= 0)
            m_counts.erase(it);
    }
    bool contains(const QString &path) const
    {
        std::lock_guard lock(m_mutex);
        return m_counts.contains(path);
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<QString, int> m_counts;
};

LoadedFiles &loadedFiles()
{
    static LoadedFiles files;
    return files;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

std::unique_ptr<PluginModule> PluginModule::open(const QString &path, QString *error)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        setError(error, QStringLiteral("not an absolute path: \"%1\"").arg(path));
        return nullptr;
    }
    const QFileInfo file(path);
    if (!file.isFile()) {
        setError(error, QStringLiteral("no such file: %1").arg(path));
        return nullptr;
    }
    dlerror();
    void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *reason = dlerror();
        setError(error, QString::fromLocal8Bit(reason ? reason : "dlopen failed"));
        return nullptr;
    }
    return std::unique_ptr<PluginModule>(new PluginModule(handle, path, file.canonicalFilePath()));
}

PluginModule::PluginModule(void *handle, QString path, QString canonicalPath)
    : m_handle(handle), m_path(std::move(path)), m_canonicalPath(std::move(canonicalPath))
{
    loadedFiles().add(m_canonicalPath);
    m_fileFd = ::open(QFile::encodeName(m_path).constData(), O_PATH | O_CLOEXEC);
}

PluginModule::~PluginModule()
{
    if (m_fileFd >= 0)
        ::close(m_fileFd);
    dlclose(m_handle);
    loadedFiles().remove(m_canonicalPath);
}

bool PluginModule::fileStillLinked() const
{
    const auto now = std::chrono::steady_clock::now();
    if (now < m_linkedUntil)
        return true;
    struct stat info {};
    if (m_fileFd < 0 || ::fstat(m_fileFd, &info) != 0 || info.st_nlink == 0)
        return false;
    m_linkedUntil = now + std::chrono::milliseconds(50);
    return true;
}

void *PluginModule::symbol(const char *name) const
{
    return dlsym(m_handle, name);
}

std::optional<PluginFileStamp> StampOfPluginFile(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return PluginFileStamp{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), std::int64_t(info.st_size),
                           std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

bool IsPluginFileLoaded(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && loadedFiles().contains(canonical);
}

QByteArray TakePluginBuffer(char *buffer, std::int32_t length)
{
    if (!buffer)
        return {};
    QByteArray bytes;
    if (length > 0) {
        // A plug-in that reports more than it allocated is read only as far as its allocation.
        const std::size_t usable = malloc_usable_size(buffer);
        bytes = QByteArray(buffer, qsizetype(std::min<std::size_t>(std::size_t(length), usable)));
    }
    std::free(buffer);
    return bytes;
}

QByteArray TakePluginText(char *buffer, std::int32_t length)
{
    if (!buffer)
        return {};
    const std::size_t usable = malloc_usable_size(buffer);
    const std::size_t limit = length >= 1 ? std::min<std::size_t>(std::size_t(length), usable) : usable;
    QByteArray text(buffer, qsizetype(limit));
    std::free(buffer);
    return UpToFirstNul(std::move(text));
}

QByteArray UpToFirstNul(QByteArray bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return bytes;
}

bool CopyPluginFile(const QString &source, const QString &target, QString *error)
{
    // A relative source would be read from the current folder, whatever folder that is.
    if (source.isEmpty() || !QDir::isAbsolutePath(source) || !QDir::isAbsolutePath(target)) {
        setError(error, QStringLiteral("not an absolute path: \"%1\"").arg(QDir::isAbsolutePath(source) ? target : source));
        return false;
    }
    if (!QFileInfo(source).isFile()) {
        setError(error, QStringLiteral("no such file: %1").arg(source));
        return false;
    }
    if (IsPluginFileLoaded(target)) {
        setError(error, QStringLiteral("the file is loaded: %1").arg(target));
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, in.errorString());
        return false;
    }
    // QSaveFile writes beside the target and renames it over the target on commit.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        setError(error, out.errorString());
        return false;
    }
    char chunk[64 * 1024];
    for (;;) {
        const qint64 got = in.read(chunk, sizeof chunk);
        if (got < 0 || (got > 0 && out.write(chunk, got) != got)) {
            setError(error, QStringLiteral("copying %1 failed").arg(source));
            out.cancelWriting();
            return false;
        }
        if (got == 0)
            break;
    }
    if (!out.commit()) {
        setError(error, out.errorString());
        return false;
    }
    QFile::setPermissions(target, in.permissions());
    return true;
}

} // namespace plugins
