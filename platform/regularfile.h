#pragma once
// Opening a file for reading only when it is a regular file. A FIFO blocks the opener until a
// writer comes and a device may never end, so anything that is not a regular file is refused
// before it is opened, and checked once more on the descriptor against a swap in between.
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

} // namespace platform
