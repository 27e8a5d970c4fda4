#include "viewer/engine/textlines.h"

#include "components/bytesource.h"
#include "platform/lineindex.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace pagelyn {

namespace {

constexpr std::int64_t ReadBlock = 64 * 1024;

// Reads the text's bytes block by block to find where lines end.
class BreakFinder
{
public:
    BreakFinder(ByteSource &Source, std::int64_t End) : m_source(Source), m_end(End), m_block(ReadBlock) {}

    struct Break
    {
        std::int64_t end;  // the line's end: its break, or the end of the text
        std::int64_t next; // where the next line starts; -1 after the last line
    };

    Break From(std::int64_t Start)
    {
        for (std::int64_t at = Start; at < m_end;) {
            const std::int64_t got = m_source.ReadAt(at, m_block.data(), std::min(ReadBlock, m_end - at));
            if (got <= 0)
                break;
            const char *begin = m_block.data();
            const char *found = platform::findLineEnd(begin, begin + got);
            if (found == begin + got) {
                at += got;
                continue;
            }
            const std::int64_t end = at + (found - begin);
            std::int64_t next = end + 1;
            if (*found == '\r' && next < m_end) {
                char after = 0;
                if (found + 1 < begin + got)
                    after = found[1];
                else if (m_source.ReadAt(next, &after, 1) != 1)
                    after = 0;
                next += after == '\n' ? 1 : 0;
            }
            return {end, next};
        }
        return {m_end, -1};
    }

private:
    ByteSource &m_source;
    std::int64_t m_end;
    std::vector<char> m_block;
};

} // namespace

std::int64_t ColumnAfter(std::int64_t Column, const char *Bytes, std::int64_t Count)
{
    const char *end = Bytes + Count;
    for (const char *p = Bytes; p < end;) {
        const auto *tab = static_cast<const char *>(std::memchr(p, '\t', std::size_t(end - p)));
        if (!tab)
            return Column + (end - p);
        Column += tab - p;
        Column += TabColumns - Column % TabColumns;
        p = tab + 1;
    }
    return Column;
}

std::vector<TextLine> TextLines::Lines(ByteSource &Source, std::int64_t First, std::int64_t Count) const
{
    std::vector<TextLine> lines;
    if (First < 0 || First >= m_count || Count <= 0)
        return lines;
    if (m_ascii) {
        lines.push_back({0, m_end});
        return lines;
    }
    BreakFinder breaks(Source, m_end);
    std::int64_t line = First / Stride * Stride;
    std::int64_t start = m_starts[std::size_t(First / Stride)];
    for (; line < First; ++line) {
        start = breaks.From(start).next;
        if (start < 0)
            return lines;
    }
    lines.reserve(std::size_t(std::min(Count, m_count - First)));
    for (; line < m_count && std::int64_t(lines.size()) < Count; ++line) {
        const BreakFinder::Break found = breaks.From(start);
        lines.push_back({start, found.end - start});
        if (found.next < 0)
            break;
        start = found.next;
    }
    return lines;
}

TextLineIndexer::TextLineIndexer(std::shared_ptr<ByteSource> Source, bool AsciiMode)
    : m_source(std::move(Source)), m_size(m_source ? m_source->Size() : 0)
{
    m_lines.m_ascii = AsciiMode;
}

void TextLineIndexer::LineEnds(std::int64_t NextStart)
{
    m_lines.m_maxColumns = std::max(m_lines.m_maxColumns, m_columns);
    m_columns = 0;
    if (m_lines.m_count % TextLines::Stride == 0)
        m_lines.m_starts.push_back(NextStart);
    ++m_lines.m_count;
}

bool TextLineIndexer::Advance(std::int64_t Budget)
{
    if (m_done)
        return false;
    bool reachedEnd = m_lines.m_ascii;
    if (!reachedEnd) {
        const std::int64_t want = std::min(std::max<std::int64_t>(Budget, 1), m_size - m_pos);
        m_block.resize(std::size_t(std::max<std::int64_t>(want, 0)));
        const std::int64_t got = want > 0 ? m_source->ReadAt(m_pos, m_block.data(), want) : 0;
        if (got <= 0) {
            reachedEnd = true;
        } else {
            const char *b = m_block.data();
            std::int64_t n = got;
            // A zero byte ends the text.
            if (const void *zero = std::memchr(b, 0, std::size_t(n))) {
                n = static_cast<const char *>(zero) - b;
                reachedEnd = true;
            }
            std::int64_t p = 0;
            if (m_pendingCr && n > 0 && b[0] == '\n') {
                // The CR that ended the last block and this LF are one break.
                p = 1;
                if ((m_lines.m_count - 1) % TextLines::Stride == 0)
                    ++m_lines.m_starts.back();
            }
            m_pendingCr = false;
            while (p < n) {
                const std::int64_t e = platform::findLineEnd(b + p, b + n) - b;
                m_columns = ColumnAfter(m_columns, b + p, e - p);
                if (e == n)
                    break;
                std::int64_t next = e + 1;
                if (b[e] == '\r') {
                    if (next < n)
                        next += b[next] == '\n' ? 1 : 0;
                    else
                        m_pendingCr = true;
                }
                LineEnds(m_pos + next);
                p = next;
            }
            m_pos += n;
            reachedEnd = reachedEnd || m_pos >= m_size;
        }
    }
    if (!reachedEnd)
        return true;
    if (m_lines.m_ascii)
        m_pos = m_size;
    m_lines.m_end = m_pos;
    m_lines.m_maxColumns = m_lines.m_ascii ? m_pos : std::max(m_lines.m_maxColumns, m_columns);
    m_done = true;
    return false;
}

} // namespace pagelyn
