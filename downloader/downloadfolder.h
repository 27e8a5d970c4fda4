#pragma once
// Where downloads land: a private folder (mode 0700, made with mkdtemp) in the system's temporary
// folder, so no other user can plant or swap a file, and files in it created exclusively.
#include <QString>

#include <optional>

namespace downloader {

class TDownloadFolder
{
public:
    // Makes "<Parent>/Skiffet-XXXXXX"; nothing when it cannot be made.
    static std::optional<TDownloadFolder> Create(const QString &Parent);

    // With a trailing "/".
    const QString &Path() const { return m_path; }
    // Removes the folder when nothing is left in it (the kept setup keeps it).
    void RemoveIfEmpty() const;

private:
    explicit TDownloadFolder(QString path) : m_path(std::move(path)) {}
    QString m_path;
};

// A name that may stand as one element of a path: not empty, ".", "..", and without "/" or NUL.
bool IsPlainFileName(const QString &Name);

// Opens Path for writing as a new file of mode 0600, never through a link; a regular file or a
// link of that name is removed first. Returns the descriptor, or -1 (errno set).
int CreateFileExclusively(const QString &Path);

} // namespace downloader
