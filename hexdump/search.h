#pragma once
// Byte-pattern search of the hex viewer: the small Sunday search over bytes in memory, and a
// search of a whole byte source in large chunks that share pattern length - 1 bytes, so a hit
// across a chunk border is found. The whole pattern is always looked for.
#include "components/bytesource.h"
#include "routines/literalsearch.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace nibblet {

// First occurrence of Pattern in Data, -1 for none (and for an empty pattern).
std::int64_t QuickSearch(const unsigned char *Pattern, std::int64_t PatternCount, const unsigned char *Data,
                         std::int64_t DataCount);

// Walks the bytes of a source from a start offset to its end, one hit after the other.
class ChunkedSearch
{
public:
    static constexpr std::int64_t DefaultChunk = 4 << 20;

    // Chunk is raised to twice the pattern length when it is smaller, so chunks always advance.
    ChunkedSearch(ByteSource &Source, QByteArray Pattern, std::int64_t Start, std::int64_t Chunk = DefaultChunk);

    // (chunks in all, chunks searched so far); called from the searching thread.
    using Progress = std::function<void(std::int64_t Chunks, std::int64_t Done)>;

    struct Hit
    {
        std::int64_t offset = -1; // -1: none up to the end, or stopped, or a read failed
        bool stopped = false;
        bool readFailed = false;
    };
    // The next hit after the previous one (overlapping hits count). Stop is looked at before
    // each chunk; Progress, when set, comes only when the whole percentage changes.
    Hit Next(const std::atomic<bool> *Stop = nullptr, const Progress &OnProgress = {});

    std::int64_t Chunks() const { return m_chunks; }

private:
    bool ReadNextChunk();

    ByteSource &m_source;
    filters::LiteralFinder m_finder;
    std::int64_t m_patternSize;
    std::int64_t m_chunk;
    std::int64_t m_chunks = 0;
    std::int64_t m_done = 0;
    int m_lastPercent = -1;
    std::vector<char> m_buffer;
    std::int64_t m_bufferStart = 0; // source offset of m_buffer[0]
    std::int64_t m_valid = 0;       // bytes in m_buffer
    std::int64_t m_nextRead;        // source offset of the next chunk's new bytes
    std::int64_t m_searchFrom = 0;  // index in m_buffer where the next find starts
    std::int64_t m_end;
};

} // namespace nibblet
