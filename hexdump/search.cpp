#include "hexdump/search.h"

#include <algorithm>
#include <cstring>

namespace nibblet {

// The first occurrence, as a search of the Sunday kind finds it, but in time linear in the data
// whatever its bytes: the Sunday shifts compare a pattern of repeated bytes in full at each place.
std::int64_t QuickSearch(const unsigned char *Pattern, std::int64_t PatternCount, const unsigned char *Data,
                         std::int64_t DataCount)
{
    if (PatternCount <= 0 || DataCount < PatternCount)
        return -1;
    const filters::LiteralFinder finder(QByteArrayView(reinterpret_cast<const char *>(Pattern), PatternCount),
                                        filters::LiteralFinder::Case::Sensitive);
    const auto *data = reinterpret_cast<const char *>(Data);
    const char *hit = finder.find(data, data + DataCount);
    return hit ? hit - data : -1;
}

ChunkedSearch::ChunkedSearch(ByteSource &Source, QByteArray Pattern, std::int64_t Start, std::int64_t Chunk)
    : m_source(Source)
    , m_finder(Pattern, filters::LiteralFinder::Case::Sensitive)
    , m_patternSize(Pattern.size())
    , m_chunk(std::max<std::int64_t>(Chunk, 2 * std::max<std::int64_t>(1, Pattern.size())))
    , m_nextRead(std::max<std::int64_t>(0, Start))
    , m_end(Source.Size())
{
    const std::int64_t total = std::max<std::int64_t>(0, m_end - m_nextRead);
    const std::int64_t step = m_chunk - (m_patternSize - 1);
    // As many chunks as it takes, each after the first adding step new bytes.
    m_chunks = total <= m_chunk ? (total > 0 ? 1 : 0) : 1 + (total - m_chunk + step - 1) / step;
    m_buffer.resize(std::size_t(m_chunk));
    m_bufferStart = m_nextRead;
}

bool ChunkedSearch::ReadNextChunk()
{
    // Keep the last pattern length - 1 bytes: a hit may begin among them and end in the new bytes.
    const std::int64_t keep = std::min<std::int64_t>(m_valid, m_patternSize - 1);
    if (keep > 0)
        std::memmove(m_buffer.data(), m_buffer.data() + (m_valid - keep), std::size_t(keep));
    m_bufferStart = m_nextRead - keep;
    const std::int64_t wanted = std::min(m_chunk - keep, m_end - m_nextRead);
    std::int64_t got = 0;
    while (got < wanted) {
        const std::int64_t n = m_source.ReadAt(m_nextRead + got, m_buffer.data() + keep + got, wanted - got);
        if (n <= 0)
            return false;
        got += n;
    }
    m_nextRead += got;
    m_valid = keep + got;
    m_searchFrom = 0;
    return true;
}

ChunkedSearch::Hit ChunkedSearch::Next(const std::atomic<bool> *Stop, const Progress &OnProgress)
{
    Hit hit;
    if (m_patternSize == 0)
        return hit;
    for (;;) {
        if (m_valid - m_searchFrom >= m_patternSize) {
            const char *begin = m_buffer.data();
            if (const char *at = m_finder.find(begin + m_searchFrom, begin + m_valid)) {
                m_searchFrom = (at - begin) + 1;
                hit.offset = m_bufferStart + (at - begin);
                return hit;
            }
            m_searchFrom = m_valid;
        }
        if (m_done > 0 && OnProgress) {
            const int percent = int(m_done * 100 / std::max<std::int64_t>(1, m_chunks));
            if (percent != m_lastPercent) {
                m_lastPercent = percent;
                OnProgress(m_chunks, m_done);
            }
        }
        if (m_nextRead >= m_end)
            return hit;
        if (Stop && Stop->load(std::memory_order_relaxed)) {
            hit.stopped = true;
            return hit;
        }
        if (!ReadNextChunk()) {
            hit.readFailed = true;
            return hit;
        }
        ++m_done;
    }
}

} // namespace nibblet
