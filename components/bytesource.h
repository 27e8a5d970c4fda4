#pragma once
// Where the byte views read their bytes from: a file read in place, a block of memory or a hex
// text decoded on the fly. Offsets and sizes are 64-bit, so a view can show a file of any size.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual std::int64_t Size() const = 0;
    // Reads up to Count bytes from Offset into Buffer: the number read (0 at or past the end),
    // -1 when the source failed.
    virtual std::int64_t ReadAt(std::int64_t Offset, void *Buffer, std::int64_t Count) = 0;
};

class MemoryByteSource : public ByteSource
{
public:
    explicit MemoryByteSource(QByteArray Bytes) : m_bytes(std::move(Bytes)) {}
    std::int64_t Size() const override { return m_bytes.size(); }
    std::int64_t ReadAt(std::int64_t Offset, void *Buffer, std::int64_t Count) override;
    const QByteArray &Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Reads a file with positioned reads; its size is taken when it is opened.
class FileByteSource : public ByteSource
{
public:
    // Nothing when the file cannot be opened for reading.
    static std::unique_ptr<FileByteSource> Open(const QString &Path);
    ~FileByteSource() override;
    std::int64_t Size() const override { return m_size; }
    std::int64_t ReadAt(std::int64_t Offset, void *Buffer, std::int64_t Count) override;

private:
    FileByteSource(int Fd, std::int64_t Size) : m_fd(Fd), m_size(Size) {}
    int m_fd;
    std::int64_t m_size;
};

// The bytes of a text of hex digits, two a byte, first byte first, either case; an odd last
// digit is no byte. The text is expected to hold digits only; any other character reads as 0.
class HexTextByteSource : public ByteSource
{
public:
    explicit HexTextByteSource(QByteArray HexText) : m_text(std::move(HexText)) {}
    std::int64_t Size() const override { return m_text.size() / 2; }
    std::int64_t ReadAt(std::int64_t Offset, void *Buffer, std::int64_t Count) override;

private:
    QByteArray m_text;
};
