#pragma once
// The line rules of the log analyzer over bytes in memory: where each line starts and where it
// ends. A line ends at CR, at LF or at the pair CR LF; a UTF-8 byte-order mark at the start of
// four bytes or more is skipped; a last line without an end counts, an end as the last byte adds
// no empty line. The index is built in one pass, vectorised and split over threads.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// Instruction sets the line-end search can use.
enum class LineScan { Portable, Sse2, Avx2 };

// The fastest search this processor runs.
LineScan bestLineScan();
bool lineScanAvailable(LineScan scan);

// The first CR or LF in [begin, end), or end.
const char *findLineEnd(const char *begin, const char *end);

// Byte offsets of the line starts, in ascending order; sized exactly, 8 bytes a line.
class LineOffsets
{
public:
    std::uint64_t size() const { return m_size; }
    std::uint64_t operator[](std::uint64_t line) const { return m_offsets[line]; }
    std::size_t memoryBytes() const { return m_size * sizeof(std::uint64_t); }

private:
    friend class LineIndexBuilder;
    std::unique_ptr<std::uint64_t[]> m_offsets;
    std::uint64_t m_size = 0;
};

struct LineIndexOptions
{
    LineScan scan = bestLineScan();
    // Where the pass is split between threads; empty: chosen by the size. The index never
    // depends on them.
    std::vector<std::uint64_t> sliceBorders;
    // More lines than this are refused.
    std::uint64_t maxLines = 2147483647;
};

struct LineIndex
{
    enum class Outcome {
        Complete,
        CutShort,     // mapped bytes vanished during the pass: the lines up to there
        TooManyLines, // refused, no lines
    };
    LineOffsets starts;
    Outcome outcome = Outcome::Complete;
};

LineIndex buildLineIndex(const char *data, std::uint64_t size, const LineIndexOptions &options = {});

// Borders for as many threads as pay off on size bytes.
std::vector<std::uint64_t> defaultSliceBorders(std::uint64_t size);

} // namespace platform
