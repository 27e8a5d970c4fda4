#pragma once
// A text file mapped read-only and shared into memory, with the index of its line starts built
// while mapping, or counted then and built when the caller asks (line rules: lineindex.h). Lines
// are read without copying the file; when another program truncates the file, lines beyond its
// new end read as empty.
#include "platform/lineindex.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <cstdint>

namespace platform {

class MappedTextFile
{
public:
    enum class Status {
        Mapped,       // also a file that shrank while it was indexed: the lines up to there
        Counted,      // mapped and its lines counted; indexLines builds the index
        Empty,        // a file of 0 bytes: nothing to map, no lines
        OpenFailed,
        MapFailed,
        TooManyLines, // more lines than the index takes: refused, no lines
    };

    // Nothing mapped, no lines.
    MappedTextFile() = default;
    explicit MappedTextFile(const QString &path, const LineIndexOptions &options = {});
    // Maps the file and counts its lines, so that a caller can decide before the index takes
    // memory; indexLines then builds it.
    struct CountFirst
    {
    };
    MappedTextFile(const QString &path, CountFirst, const LineIndexOptions &options = {});
    ~MappedTextFile();
    MappedTextFile(const MappedTextFile &) = delete;
    MappedTextFile &operator=(const MappedTextFile &) = delete;

    Status status() const { return m_status; }
    // Why the file has no lines, in words for the user; empty when it was mapped.
    QString errorString() const { return m_error; }

    std::uint32_t count() const { return std::uint32_t(m_starts.size()); }
    // The lines counted before the index was built; count() once it is.
    std::uint64_t countedLines() const { return m_status == Status::Counted ? m_counted.lines : count(); }
    // Builds the index of a Counted file, calling sink as indexCountedLines does; nothing in any
    // other state.
    void indexLines(const LineSliceSink &sink = {});
    std::uint64_t size() const { return m_size; }
    // Start of line i; nullptr when there is no such line.
    const char *lineStart(std::uint32_t i) const { return i < count() ? m_data + m_starts[i] : nullptr; }
    // One past the last mapped byte; nullptr when nothing is mapped.
    const char *end() const { return m_data ? m_data + m_size : nullptr; }
    std::size_t indexBytes() const { return m_starts.memoryBytes(); }
    // For scans that search many lines' bytes at once: the bytes from the start of the mapping
    // that can still be read (lower than size once another program truncated the file), and the
    // call that a scan makes when a guarded read of them faulted, so they are looked up again.
    std::uint64_t readableSize() const { return m_readable.load(std::memory_order_relaxed); }
    void noteReadFault() const { noteVanishedBytes(); }

    // Line i without its line end; empty when there is no such line or its bytes are gone.
    QByteArray line(std::uint32_t i) const;
    // Whether line i holds upperText, with its letters a to z compared as A to Z; an empty text
    // never matches.
    bool lineContains(std::uint32_t i, QByteArrayView upperText) const;
    // Bytes of the last line when it runs to the end of the mapping without a line end (its
    // writer may not have finished it); 0 when it ends in CR or LF, or its bytes are gone.
    std::uint64_t unendedLastLineBytes() const;

private:
    // Start of line i and the end of the bytes that can still be read; nullptr when the line
    // does not exist or lies beyond the file's end.
    const char *readableLine(std::uint32_t i, const char *&readableEnd) const;
    // Runs read(begin, readableEnd) on line i under the fault guard; false when the line does
    // not exist or its bytes are gone.
    template <typename Read>
    bool readLine(std::uint32_t i, Read read) const;
    // After a fault: lines are read only up to the file's new size from now on.
    void noteVanishedBytes() const;

    int m_fd = -1;
    const char *m_data = nullptr;
    std::uint64_t m_size = 0;
    LineOffsets m_starts;
    LineCount m_counted;
    std::uint64_t m_maxLines = 0;
    QString m_path;
    Status m_status = Status::Empty;
    QString m_error;
    // Bytes that can still be read; lowered when another program truncated the file.
    mutable std::atomic<std::uint64_t> m_readable{0};
};

} // namespace platform
