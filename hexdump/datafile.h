#pragma once
// Opening the file the hex viewer shows: regular files only, read with positioned reads so the
// grid and background work can read it at once. A FIFO, socket or device is refused with the
// reason, instead of blocking the window or showing as an empty file.
#include "components/bytesource.h"

#include <QString>

#include <memory>

namespace nibblet {

class DataFileSource : public ByteSource
{
public:
    ~DataFileSource() override;
    std::int64_t Size() const override { return m_size; }
    std::int64_t ReadAt(std::int64_t Offset, void *Buffer, std::int64_t Count) override;

private:
    friend struct DataFileOpen OpenDataFile(const QString &Path);
    DataFileSource(int Fd, std::int64_t Size) : m_fd(Fd), m_size(Size) {}
    int m_fd;
    std::int64_t m_size;
};

struct DataFileOpen
{
    std::shared_ptr<DataFileSource> source; // empty when refused
    QString error;                          // why, in words for the user
};

// The whole path is used, however long.
DataFileOpen OpenDataFile(const QString &Path);

} // namespace nibblet
