#pragma once
// The line rules of the log analyzer over bytes in memory: where each line starts and where it
// ends. A line ends at CR, at LF or at the pair CR LF; a UTF-8 byte-order mark at the start of
// four bytes or more is skipped; a last line without an end counts, an end as the last byte adds
// no empty line. The index is built in two vectorised passes split over threads: the first counts
// the lines of each slice, the second writes each slice's starts in place into an index of
// exactly that size, so no slice is stored twice and no memory is written before its values.
#include <cstddef>
#include <cstdint>
#include <functional>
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
    friend struct LineIndexBuilder;
    std::unique_ptr<std::uint64_t[]> m_offsets;
    std::uint64_t m_size = 0;
};

struct LineIndexOptions
{
    LineScan scan = bestLineScan();
    // Where the passes are split between threads; empty: chosen by the size and the CPUs the
    // process may use. The index never depends on them.
    std::vector<std::uint64_t> sliceBorders;
    // More lines than this are refused.
    std::uint64_t maxLines = 2147483647;
};

enum class LineIndexOutcome {
    Complete,
    CutShort,     // mapped bytes vanished during a pass: the lines up to there
    TooManyLines, // refused, no lines
};

struct LineIndex
{
    using Outcome = LineIndexOutcome;
    LineOffsets starts;
    Outcome outcome = Outcome::Complete;
};

// The first pass: how many lines start in each slice, nothing stored.
struct LineCount
{
    struct Slice
    {
        std::uint64_t from = 0, to = 0;
        std::uint64_t starts = 0; // line starts after the line ends in [from, to)
        bool faulted = false;
    };
    LineScan scan = LineScan::Portable;
    std::uint64_t begin = 0; // where line 0 starts: after a byte-order mark
    std::vector<Slice> slices; // up to the first that faulted
    std::uint64_t lines = 0;
    LineIndexOutcome outcome = LineIndexOutcome::Complete; // Complete or CutShort
};

LineCount countLines(const char *data, std::uint64_t size, const LineIndexOptions &options = {});

// Called on a slice's own thread once its lines [first, first + count) are in the index, so
// that per-line data is built in the same parallel pass; the first slice's lines include line 0.
using LineSliceSink = std::function<void(std::uint64_t first, std::uint64_t count)>;

// The second pass over the counted bytes. The index is sized by the count; a slice that finds
// fewer starts than counted (its bytes vanished or changed between the passes) ends the index
// there, as CutShort, and the sink may then have been called for lines beyond its end.
LineIndex indexCountedLines(const char *data, std::uint64_t size, const LineCount &count,
                            const LineSliceSink &sink = {});

// Both passes; more lines than options.maxLines are refused before anything is stored.
LineIndex buildLineIndex(const char *data, std::uint64_t size, const LineIndexOptions &options = {});

// Borders for as many threads as pay off on size bytes, on as many CPUs as the process may use.
std::vector<std::uint64_t> defaultSliceBorders(std::uint64_t size);

// Memory that is written once right after it is allocated costs a fraction of the page faults in
// huge pages: asks for them over the whole 2 MiB pages of the range. Only a hint: where it is
// refused, nothing changes.
void adviseHugePages(void *data, std::size_t bytes);

} // namespace platform
