#pragma once
// Writing files so that nothing already there is lost: a file replaced whole or not at all, and a
// file created only under a name nobody has taken.
#include <QByteArray>
#include <QString>

namespace platform {

// A new file's contents go to a temporary file beside the target, which takes the target's place
// only when all of it was written. The temporary file is named "<target>.saving-<pid>-XXXXXX"
// and locked while it is written; such a file left behind by a process that was killed is
// removed by the next save into the same folder. A link as target is followed, so the file it
// names is replaced; a folder, FIFO or device there is refused.
class ReplacingFile
{
public:
    explicit ReplacingFile(const QString &target);
    // Removes the temporary file when it was not committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    // Errors are the system's words for what failed.
    // Creates the temporary file; false with error set when it cannot.
    bool open(QString *error = nullptr);
    // The temporary file, open for writing; -1 before open.
    int fd() const { return m_fd; }
    bool write(const QByteArray &bytes, QString *error = nullptr);
    // Gives the new file the old one's permissions (a new target those of a newly created file)
    // and renames it over the target; false with error set when that fails, the target then
    // untouched.
    bool commit(QString *error = nullptr);

private:
    static bool fail(QString *error, int errorNumber);

    QByteArray m_path; // the target after links
    QByteArray m_tempPath;
    int m_fd = -1;
};

// Writes bytes over fileName through a ReplacingFile; false with error set when that fails.
bool replaceFileContents(const QString &fileName, const QByteArray &bytes, QString *error = nullptr);

// Removes from folder the temporary files of ReplacingFile whose writer has ended without
// committing: the name pattern, a regular file of this user, its process gone and its lock free.
void removeStaleSaves(const QString &folder);

// Creates path as an empty file when no file (nor link) of that name exists. False when one does
// (exists then true) or when it cannot be created (error then says why).
bool createNewFile(const QString &path, bool *exists, QString *error = nullptr);

} // namespace platform
