#pragma once
// The loaded log as the scans read it: runs of a chunk's mapped bytes for searches over many
// lines at once, and single lines for tests of listed lines. Every read is guarded, so a file
// that another program truncates reads as empty lines instead of ending the program.
#include "filters/compiledslot.h"
#include "routines/literalsearch.h"
#include "filters/literalset.h"

#include <QByteArrayView>

#include <cstdint>
#include <vector>

class TTextList;

namespace platform {
class MappedTextFile;
}

namespace filters {

// Bits for a run of lines: bit (line - firstLine) of words.
struct LineBitsView
{
    std::uint64_t *words = nullptr;
    std::int64_t firstLine = 0;
    void set(std::int64_t line) const
    {
        const std::uint64_t bit = std::uint64_t(line - firstLine);
        words[bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
};

class ScanText
{
public:
    // The store must outlive the object and keep its chunks while scans run.
    explicit ScanText(const TTextList &store);

    LineBytes lineBytes() const { return m_lineBytes; }
    // Lines the store hands out; beyond them every line reads as empty.
    std::int64_t lineCount() const { return m_lineCount; }
    // Borders that cut the lines [first, last) into runs of about pieceBytes mapped bytes each,
    // by each chunk's average line length: ascending, first and last included, every inner
    // border a multiple of 64 lines, so that runs never share a word of a line bit set.
    std::vector<std::int64_t> pieceBorders(std::int64_t first, std::int64_t last, std::uint64_t pieceBytes) const;

    // Sets the bit of every line in [first, last) whose text holds the finder's needle, as the
    // line store delivers the line's bytes (up to its line end, or to the bytes still there).
    void markLinesHolding(const LiteralFinder &finder, std::int64_t first, std::int64_t last,
                          const LineBitsView &bits) const;
    // The same for every literal of the set in one pass: bits[i] for literal i.
    void markLinesHolding(const LiteralSet &set, std::int64_t first, std::int64_t last,
                          const std::vector<LineBitsView> &bits) const;

    // A copy of about pieces * pieceBytes of the mapped bytes, taken at lines spread over the
    // log: what a search can expect to read.
    QByteArray sample(int pieces, qsizetype pieceBytes) const;

    // Whether the line with the record's numbers passes the slot, read as TTextList.GetLine
    // finds it (a line that does not exist or whose bytes are gone is tested as empty).
    bool lineMatches(std::int32_t line, std::int32_t chunk, const CompiledSlot &slot) const;

private:
    struct Chunk
    {
        const platform::MappedTextFile *map = nullptr;
        std::int32_t number = 0;
        std::int64_t firstLine = 0; // global number of the map's line 0
        std::int64_t endLine = 0;   // one past the last global line taken from the map
    };
    // Calls search(chunk, from, to, end) for the chunk's lines [from, to) whose bytes end at end,
    // under a read guard, and again up to the file's new end when another program cuts it.
    template<typename Search>
    void searchChunks(std::int64_t first, std::int64_t last, const Search &search) const;

    const TTextList &m_store;
    LineBytes m_lineBytes = LineBytes::Utf8;
    std::int64_t m_lineCount = 0;
    std::vector<Chunk> m_chunks; // active chunks, in line order
};

} // namespace filters
