#include "filters/scantext.h"

#include "engine/clTextList.h"
#include "platform/faultguard.h"
#include "platform/lineindex.h"
#include "platform/mappedtext.h"

#include <algorithm>
#include <cstring>

namespace filters {

namespace {

const char *mapData(const platform::MappedTextFile &map)
{
    return map.end() - map.size();
}

// Where the bytes of the map's lines [0, to) end: the next line's start, or the mapping's end.
const char *endOfLines(const platform::MappedTextFile &map, std::uint32_t to)
{
    return to < map.count() ? map.lineStart(to) : map.end();
}

} // namespace

ScanText::ScanText(const TTextList &store)
    : m_store(store)
    , m_lineBytes(store.Utf8Dec() ? LineBytes::Cp1252 : LineBytes::Utf8)
    , m_lineCount(store.Count())
{
    for (std::int32_t k = 1; k <= store.NoOfFiles(); ++k) {
        const platform::MappedTextFile *map = store.ChunkMap(k);
        if (!map || !store.IsChunkActive(k) || map->count() == 0)
            continue;
        const std::int64_t first = store.ChunkFirstLine(k);
        m_chunks.push_back({map, k, first, std::min<std::int64_t>(first + map->count(), m_lineCount)});
    }
    std::sort(m_chunks.begin(), m_chunks.end(),
              [](const Chunk &a, const Chunk &b) { return a.firstLine < b.firstLine; });
}

// The line that holds a byte, for bytes met in ascending order: a few steps from the line of the
// previous byte, then galloping, so a run of hits costs about one step each.
class LineCursor
{
public:
    LineCursor(const platform::MappedTextFile &map, std::uint32_t from, std::uint32_t to)
        : m_map(map)
        , m_line(from)
        , m_to(to)
    {
    }
    std::uint32_t lineOf(const char *at)
    {
        // In a busy log the next hit is mostly in the same line or one of the next few.
        for (int near = 0; near < 4; ++near) {
            if (m_line + 1 >= m_to || m_map.lineStart(m_line + 1) > at)
                return m_line;
            ++m_line;
        }
        std::uint32_t step = 1;
        while (m_line + step < m_to && m_map.lineStart(m_line + step) <= at) {
            m_line += step;
            step <<= 1;
        }
        while (step > 1) {
            step >>= 1;
            if (m_line + step < m_to && m_map.lineStart(m_line + step) <= at)
                m_line += step;
        }
        return m_line;
    }

private:
    const platform::MappedTextFile &m_map;
    std::uint32_t m_line, m_to;
};

std::vector<std::int64_t> ScanText::pieceBorders(std::int64_t first, std::int64_t last, std::uint64_t pieceBytes) const
{
    std::vector<std::int64_t> borders{first};
    pieceBytes = std::max<std::uint64_t>(pieceBytes, 1);
    for (const Chunk &chunk : m_chunks) {
        const std::int64_t from = std::max(first, chunk.firstLine);
        const std::int64_t to = std::min(last, chunk.endLine);
        if (from >= to)
            continue;
        const platform::MappedTextFile &map = *chunk.map;
        const auto local = [&](std::int64_t line) { return std::uint32_t(line - chunk.firstLine); };
        const auto bytes = std::uint64_t(endOfLines(map, local(to)) - map.lineStart(local(from)));
        // Lines per run by the range's average line length: looking up where each cut falls
        // would cost a cache miss in the line index per step, thousands of them on one thread.
        const std::int64_t step = std::max<std::int64_t>(
            1, std::int64_t(double(pieceBytes) * double(to - from) / double(std::max<std::uint64_t>(bytes, 1))));
        for (std::int64_t cut = from + step; cut < to; cut += step) {
            const std::int64_t border = cut / 64 * 64;
            if (border > borders.back() && border < last)
                borders.push_back(border);
        }
        const std::int64_t chunkEnd = to / 64 * 64;
        if (chunkEnd > borders.back() && chunkEnd < last)
            borders.push_back(chunkEnd);
    }
    if (last > borders.back())
        borders.push_back(last);
    return borders;
}

template<typename Search>
void ScanText::searchChunks(std::int64_t first, std::int64_t last, const Search &search) const
{
    for (const Chunk &chunk : m_chunks) {
        const std::int64_t from64 = std::max(first, chunk.firstLine);
        const std::int64_t to64 = std::min(last, chunk.endLine);
        if (from64 >= to64)
            continue;
        const platform::MappedTextFile &map = *chunk.map;
        const auto from = std::uint32_t(from64 - chunk.firstLine), to = std::uint32_t(to64 - chunk.firstLine);
        const auto readableEnd = [&] { return mapData(map) + map.readableSize(); };
        const char *end = std::min(endOfLines(map, to), readableEnd());
        while (map.lineStart(from) < end) {
            if (platform::guardedRead([&] { search(chunk, from, to, end); }))
                break;
            // Where the interrupted search stood is not known for sure, so it starts over on
            // the bytes that are still there; bits already set stay true.
            map.noteReadFault();
            const char *shrunk = readableEnd();
            if (shrunk >= end)
                break;
            end = shrunk;
        }
    }
}

namespace {

// Searches the bytes of the map's lines [from, to) up to end as a whole and maps each hit to its
// line through the line starts; after a hit the search goes on at the next line, so a line costs
// one hit at most. A needle never holds a line end (such a pattern is compiled to find nothing),
// so a hit never spans two lines.
void markLinesFrom(const LiteralFinder &finder, const platform::MappedTextFile &map, std::uint32_t from,
                   std::uint32_t to, const char *end, std::int64_t firstLine, const LineBitsView &bits)
{
    LineCursor cursor(map, from, to);
    for (const char *at = map.lineStart(from); const char *hit = finder.find(at, end);) {
        const std::uint32_t line = cursor.lineOf(hit);
        bits.set(firstLine + line);
        if (line + 1 >= to)
            return;
        at = map.lineStart(line + 1);
    }
}

} // namespace

void ScanText::markLinesHolding(const LiteralFinder &finder, std::int64_t first, std::int64_t last,
                                const LineBitsView &bits) const
{
    if (finder.findsNothing())
        return;
    searchChunks(first, last, [&](const Chunk &chunk, std::uint32_t from, std::uint32_t to, const char *end) {
        markLinesFrom(finder, *chunk.map, from, to, end, chunk.firstLine, bits);
    });
}

// A literal that the shared pass hands back is searched alone from the line where the pass left
// it; the lines before were marked by the pass.
void ScanText::markLinesHolding(const LiteralSet &set, std::int64_t first, std::int64_t last,
                                const std::vector<LineBitsView> &bits) const
{
    searchChunks(first, last, [&](const Chunk &chunk, std::uint32_t from, std::uint32_t to, const char *end) {
        LineCursor cursor(*chunk.map, from, to);
        std::vector<std::pair<std::size_t, std::uint32_t>> handedBack; // (literal, line)
        set.findAll(
            chunk.map->lineStart(from), end,
            [&](std::size_t literal, const char *at) {
                // The anchor byte lies in the hit's line and keeps the cursor's order.
                bits[literal].set(chunk.firstLine + cursor.lineOf(at + set.anchorOffset(literal)));
            },
            [&](std::size_t literal, const char *anchor) { handedBack.emplace_back(literal, cursor.lineOf(anchor)); });
        for (const auto &[literal, line] : handedBack)
            markLinesFrom(set.literal(literal), *chunk.map, line, to, end, chunk.firstLine, bits[literal]);
    });
}

QByteArray ScanText::sample(int pieces, qsizetype pieceBytes) const
{
    QByteArray bytes;
    if (m_chunks.empty() || pieces <= 0)
        return bytes;
    const std::int64_t lines = m_chunks.back().endLine - m_chunks.front().firstLine;
    for (int p = 0; p < pieces; ++p) {
        const std::int64_t line = m_chunks.front().firstLine + lines * p / pieces;
        const auto chunk = std::find_if(m_chunks.begin(), m_chunks.end(),
                                        [&](const Chunk &c) { return line < c.endLine; });
        if (chunk == m_chunks.end() || line < chunk->firstLine)
            continue;
        const platform::MappedTextFile &map = *chunk->map;
        const char *begin = map.lineStart(std::uint32_t(line - chunk->firstLine));
        const qsizetype length = std::min<qsizetype>(pieceBytes, mapData(map) + map.readableSize() - begin);
        if (length <= 0)
            continue;
        const qsizetype at = bytes.size();
        bytes.resize(at + length);
        char *to = bytes.data() + at;
        if (!platform::guardedRead([&] { std::memcpy(to, begin, std::size_t(length)); })) {
            map.noteReadFault();
            bytes.truncate(at);
        }
    }
    return bytes;
}

bool ScanText::lineMatches(std::int32_t line, std::int32_t chunk, const CompiledSlot &slot) const
{
    const platform::MappedTextFile *map = line < m_store.Count() ? m_store.ChunkMap(chunk) : nullptr;
    const std::int64_t local = map ? std::int64_t(line) - m_store.ChunkFirstLine(chunk) : -1;
    if (!map || local < 0 || local >= std::int64_t(map->count()))
        return slot.matches({});
    const char *begin = map->lineStart(std::uint32_t(local));
    const char *end = mapData(*map) + map->readableSize();
    if (begin >= end)
        return slot.matches({});
    bool matched = false;
    if (platform::guardedRead([&] {
            matched = slot.matches(QByteArrayView(begin, platform::findLineEnd(begin, end) - begin));
        }))
        return matched;
    map->noteReadFault();
    return slot.matches({});
}

} // namespace filters
