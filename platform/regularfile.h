#pragma once
// Opening a file for reading only when it is a regular file. A FIFO blocks the opener until a
// writer comes and a device may never end, so anything that is not a regular file is refused
// before it is opened, and checked once more on the descriptor against a swap in between.
#include <QByteArray>
#include <QString>

namespace platform {

struct RegularFileOpen
{
    enum class Status { Opened, IsDirectory, NotRegular, Failed };
    Status status = Status::Failed;
    int fd = -1;   // open for reading when Opened; the caller closes it
    int error = 0; // errno when Failed

    // Why it was not opened, in words for the user; empty when Opened.
    QString reason() const;
};

RegularFileOpen openRegularFile(const QString &path);

// The system's words for an errno value.
QString systemWords(int error);

// The whole of a file the programs keep for themselves (settings, lists, configurations,
// histories). Such a file is small; a link to a device or a file grown without end would
// otherwise be read until memory runs out, so more than maxBytes is refused as well.
struct OwnFileRead
{
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    QByteArray content; // when Read
    QString reason;     // unless Read: why not, in the system's words
};

inline constexpr qint64 kOwnFileLimit = qint64(64) << 20;

OwnFileRead readOwnFile(const QString &path, qint64 maxBytes = kOwnFileLimit);
// The same checks for a reader that opens the file itself: empty when path is missing or may be
// read, else why not.
QString ownFileRefusal(const QString &path, qint64 maxBytes = kOwnFileLimit);

} // namespace platform
