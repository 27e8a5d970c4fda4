#pragma once
// Loading plug-in libraries and taking their output: a module opened by absolute path, the one
// routine that copies and releases every buffer a plug-in returns, and the copy of a plug-in
// file that never replaces a file this process has loaded.
#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcPlugins)

namespace plugins {

// One loaded plug-in library. Opened with RTLD_NOW | RTLD_LOCAL, so two copies of one plug-in
// never share symbols; closed when the object goes.
class PluginModule
{
public:
    // Nothing for an empty, relative or bare name (those would reach the program itself or the
    // library search path) or for a file that cannot be loaded; Error then says why.
    static std::unique_ptr<PluginModule> open(const QString &path, QString *error = nullptr);
    ~PluginModule();
    PluginModule(const PluginModule &) = delete;
    PluginModule &operator=(const PluginModule &) = delete;

    // The export of that exact name, or null.
    void *symbol(const char *name) const;
    template<typename Function>
    Function resolve(const char *name) const
    {
        return reinterpret_cast<Function>(symbol(name));
    }
    // The path as it was opened.
    const QString &path() const { return m_path; }
    // Whether the file the module was loaded from is still in its folder (not deleted, nor
    // replaced by another file). Asks the open file, not the path; a file seen in place is taken
    // as in place for the next 50 ms, so a run of decodes does not make a system call each.
    bool fileStillLinked() const;

private:
    PluginModule(void *handle, QString path, QString canonicalPath);
    void *m_handle = nullptr;
    int m_fileFd = -1; // the loaded file, held open only to see whether it is still linked
    mutable std::chrono::steady_clock::time_point m_linkedUntil{};
    QString m_path;
    QString m_canonicalPath;
};

// Tells one state of a plug-in file from another: a file put in its place by a rename has another
// inode, one written over in place another size or modification time.
struct PluginFileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const PluginFileStamp &) const = default;
};
// The stamp of the regular file at Path; nothing when there is none.
std::optional<PluginFileStamp> StampOfPluginFile(const QString &path);

// Whether a module of this process was opened from the file at Path.
bool IsPluginFileLoaded(const QString &path);

// Copies the plug-in's output and releases the buffer (free, since plug-ins allocate with
// malloc). At most Length bytes are copied and never more than the allocation holds; a Length
// of 0 or less copies nothing. A null buffer is no output and nothing is released.
QByteArray TakePluginBuffer(char *buffer, std::int32_t length);
// A text the plug-in returned whose length it need not report (the path of a written file): up to
// its first NUL, never past a reported length of 1 or more, never past the allocation. Released.
QByteArray TakePluginText(char *buffer, std::int32_t length);
// The bytes up to the first NUL, all of them when there is none.
QByteArray UpToFirstNul(QByteArray bytes);

// Copies Source over Target through a temporary file beside Target and a rename, so the new file
// has a new inode and a new time and a process that maps the old one keeps running. False, with
// Error set, when either path is not absolute, Source is missing, Target is a file loaded by this process, or the copy failed
// (Target then stays as it was).
bool CopyPluginFile(const QString &source, const QString &target, QString *error = nullptr);

} // namespace plugins
