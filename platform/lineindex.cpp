#include "lineindex.h"

#include "faultguard.h"
#include "usablecpus.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

#if defined(__x86_64__)
#include <immintrin.h>
#define CORVANA_LINESCAN_X86 1
#endif

namespace platform {

namespace {

// Slices below this size cost more in thread start-up than they save.
constexpr std::uint64_t kMinSliceBytes = 8u << 20;
constexpr unsigned kMaxThreads = 16;
constexpr std::uint64_t kBlockBytes = 64;

constexpr bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// The CRs and LFs of up to 64 bytes, bit j for byte j.
struct BlockMasks
{
    std::uint64_t crs = 0;
    std::uint64_t lfs = 0;
    std::uint64_t ends() const { return crs | lfs; }
};

BlockMasks portableMasks(const char *p, std::uint64_t bytes)
{
    BlockMasks m;
    for (std::uint64_t j = 0; j < bytes; ++j) {
        m.crs |= std::uint64_t(p[j] == '\r') << j;
        m.lfs |= std::uint64_t(p[j] == '\n') << j;
    }
    return m;
}

#ifdef CORVANA_LINESCAN_X86
[[gnu::always_inline]] inline BlockMasks sse2Masks(const char *p)
{
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    BlockMasks m;
    for (int part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * part));
        m.crs |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)))) << (16 * part);
        m.lfs |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))) << (16 * part);
    }
    return m;
}

[[gnu::target("avx2"), gnu::always_inline]] inline BlockMasks avx2Masks(const char *p)
{
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
    const auto lowCr = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, cr)));
    const auto highCr = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, cr)));
    const auto lowLf = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, lf)));
    const auto highLf = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, lf)));
    return {std::uint64_t(lowCr) | std::uint64_t(highCr) << 32, std::uint64_t(lowLf) | std::uint64_t(highLf) << 32};
}
#endif

// Calls onBlock(pos, masks, bytes) for the blocks of [from, to) in order, 64 bytes each but the
// last, while it returns true. Every search cuts the same blocks, so a pass that stops at a fault
// stops at the same block whichever search ran it.
template<typename OnBlock>
void forEachBlockPortable(const char *data, std::uint64_t from, std::uint64_t to, OnBlock &onBlock)
{
    for (std::uint64_t pos = from; pos < to; pos += kBlockBytes) {
        const std::uint64_t bytes = std::min(kBlockBytes, to - pos);
        if (!onBlock(pos, portableMasks(data + pos, bytes), bytes))
            return;
    }
}

#ifdef CORVANA_LINESCAN_X86
template<typename OnBlock>
void forEachBlockSse2(const char *data, std::uint64_t from, std::uint64_t to, OnBlock &onBlock)
{
    std::uint64_t pos = from;
    for (; to - pos >= kBlockBytes; pos += kBlockBytes) {
        if (!onBlock(pos, sse2Masks(data + pos), kBlockBytes))
            return;
    }
    forEachBlockPortable(data, pos, to, onBlock);
}

template<typename OnBlock>
[[gnu::target("avx2")]] void forEachBlockAvx2(const char *data, std::uint64_t from, std::uint64_t to, OnBlock &onBlock)
{
    std::uint64_t pos = from;
    for (; to - pos >= kBlockBytes; pos += kBlockBytes) {
        if (!onBlock(pos, avx2Masks(data + pos), kBlockBytes))
            return;
    }
    forEachBlockPortable(data, pos, to, onBlock);
}
#endif

template<typename OnBlock>
void forEachBlock(LineScan kind, const char *data, std::uint64_t from, std::uint64_t to, OnBlock &&onBlock)
{
    switch (kind) {
#ifdef CORVANA_LINESCAN_X86
    case LineScan::Avx2:
        return forEachBlockAvx2(data, from, to, onBlock);
    case LineScan::Sse2:
        return forEachBlockSse2(data, from, to, onBlock);
#endif
    default:
        return forEachBlockPortable(data, from, to, onBlock);
    }
}

// The starts after the line ends in [from, to). A line end at e gives the start e + 1 unless e is
// the last byte or a CR directly before LF: that pair is one line end, and its LF gives the start.
// The rule looks one byte ahead only, so slices cut anywhere give the same starts as one pass.
// published is written after each block, so that a fault leaves the count of the blocks before.
void countSlice(const char *data, std::uint64_t size, LineScan kind, std::uint64_t from, std::uint64_t to,
                volatile std::uint64_t &published)
{
    std::uint64_t starts = 0;
    std::uint64_t carry = 0; // a CR as the last byte of the block before
    forEachBlock(kind, data, from, to, [&](std::uint64_t, const BlockMasks &m, std::uint64_t bytes) {
        const std::uint64_t crBeforeLf = ((m.crs << 1) | carry) & m.lfs;
        starts += std::uint64_t(__builtin_popcountll(m.ends())) - std::uint64_t(__builtin_popcountll(crBeforeLf));
        carry = (m.crs >> (bytes - 1)) & 1;
        published = starts;
        return true;
    });
    if (carry && to < size && data[to] == '\n')
        --starts;
    if (to == size && to > from && isLineEnd(data[size - 1]))
        --starts;
    published = starts;
}

// Writes the starts after the line ends in [from, to) from out on, at most capacity of them;
// published is the number written after each block, as for countSlice.
void fillSlice(const char *data, std::uint64_t size, LineScan kind, std::uint64_t from, std::uint64_t to,
               std::uint64_t *out, std::uint64_t capacity, volatile std::uint64_t &published)
{
    std::uint64_t written = 0;
    forEachBlock(kind, data, from, to, [&](std::uint64_t pos, const BlockMasks &m, std::uint64_t) {
        for (std::uint64_t mask = m.ends(); mask != 0; mask &= mask - 1) {
            const std::uint64_t end = pos + std::uint64_t(__builtin_ctzll(mask));
            const std::uint64_t next = end + 1;
            if (next < size && !(data[end] == '\r' && data[next] == '\n')) {
                if (written == capacity)
                    return false;
                out[written++] = next;
            }
        }
        published = written;
        return true;
    });
    published = written;
}

// Runs work(0) here and work(1) .. work(count - 1) on threads of their own; returns when all are
// done. A slice whose thread cannot be started runs here as well, so every slice is done.
template<typename Work>
void runParallel(std::size_t count, const Work &work)
{
    std::vector<std::jthread> threads;
    std::size_t started = 1;
    try {
        threads.reserve(count > 0 ? count - 1 : 0);
        for (; started < count; ++started)
            threads.emplace_back([&work, started] { work(started); });
    } catch (const std::system_error &) {
    } catch (const std::bad_alloc &) {
    }
    for (std::size_t i = started; i < count; ++i)
        work(i);
    if (count > 0)
        work(0);
}

bool startsWithBom(const char *data, std::uint64_t size)
{
    return size >= 4 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0;
}

std::vector<std::uint64_t> bordersFor(std::uint64_t begin, std::uint64_t size, const LineIndexOptions &options)
{
    std::vector<std::uint64_t> borders =
        options.sliceBorders.empty() ? defaultSliceBorders(size) : options.sliceBorders;
    std::erase_if(borders, [&](std::uint64_t border) { return border <= begin || border >= size; });
    std::sort(borders.begin(), borders.end());
    borders.erase(std::unique(borders.begin(), borders.end()), borders.end());
    return borders;
}

} // namespace

bool lineScanAvailable(LineScan scan)
{
    switch (scan) {
    case LineScan::Portable:
        return true;
#ifdef CORVANA_LINESCAN_X86
    case LineScan::Sse2:
        return true;
    case LineScan::Avx2:
        return __builtin_cpu_supports("avx2");
#endif
    default:
        return false;
    }
}

LineScan bestLineScan()
{
    for (LineScan scan : {LineScan::Avx2, LineScan::Sse2}) {
        if (lineScanAvailable(scan))
            return scan;
    }
    return LineScan::Portable;
}

const char *findLineEnd(const char *begin, const char *end)
{
    const char *p = begin;
#ifdef CORVANA_LINESCAN_X86
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int bits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (bits != 0)
            return p + __builtin_ctz(unsigned(bits));
    }
#endif
    while (p < end && !isLineEnd(*p))
        ++p;
    return p;
}

std::vector<std::uint64_t> defaultSliceBorders(std::uint64_t size)
{
    const unsigned cpus = usableCpus();
    const auto threads = std::uint64_t(std::clamp<std::uint64_t>(size / kMinSliceBytes, 1, std::min(cpus, kMaxThreads)));
    std::vector<std::uint64_t> borders;
    for (std::uint64_t i = 1; i < threads; ++i)
        borders.push_back(size / threads * i);
    return borders;
}

void adviseHugePages(void *data, std::size_t bytes)
{
    constexpr std::uintptr_t kHugePage = 2 << 20;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kHugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

LineCount countLines(const char *data, std::uint64_t size, const LineIndexOptions &options)
{
    LineCount count;
    count.scan = lineScanAvailable(options.scan) ? options.scan : bestLineScan();
    bool bom = false;
    if (!guardedRead([&] { bom = startsWithBom(data, size); })) {
        count.outcome = LineIndexOutcome::CutShort;
        return count;
    }
    count.begin = bom ? 3 : 0;
    if (count.begin >= size)
        return count;

    const std::vector<std::uint64_t> borders = bordersFor(count.begin, size, options);
    count.slices.resize(borders.size() + 1);
    for (std::size_t i = 0; i < count.slices.size(); ++i) {
        count.slices[i].from = i == 0 ? count.begin : borders[i - 1];
        count.slices[i].to = i < borders.size() ? borders[i] : size;
    }
    runParallel(count.slices.size(), [&](std::size_t i) {
        LineCount::Slice &slice = count.slices[i];
        volatile std::uint64_t published = 0;
        slice.faulted = !guardedRead([&] { countSlice(data, size, count.scan, slice.from, slice.to, published); });
        slice.starts = published;
    });

    // Bytes vanish from a truncation point to the end: what lies behind the first fault is unsure.
    count.lines = 1;
    for (std::size_t i = 0; i < count.slices.size(); ++i) {
        count.lines += count.slices[i].starts;
        if (count.slices[i].faulted) {
            count.outcome = LineIndexOutcome::CutShort;
            count.slices.resize(i + 1);
            break;
        }
    }
    return count;
}

// Fills LineOffsets, whose storage only it may set.
struct LineIndexBuilder
{
    static LineIndex fill(const char *data, std::uint64_t size, const LineCount &count, const LineSliceSink &sink);
};

LineIndex indexCountedLines(const char *data, std::uint64_t size, const LineCount &count, const LineSliceSink &sink)
{
    return LineIndexBuilder::fill(data, size, count, sink);
}

LineIndex LineIndexBuilder::fill(const char *data, std::uint64_t size, const LineCount &count, const LineSliceSink &sink)
{
    LineIndex index;
    index.outcome = count.outcome;
    if (count.lines == 0)
        return index;
    // Written once, in place, by the threads of the slices: nothing is set before.
    index.starts.m_offsets = std::make_unique_for_overwrite<std::uint64_t[]>(count.lines);
    std::uint64_t *const offsets = index.starts.m_offsets.get();
    adviseHugePages(offsets, count.lines * sizeof(std::uint64_t));
    offsets[0] = count.begin;

    const std::size_t slices = count.slices.size();
    std::vector<std::uint64_t> first(slices), written(slices);
    for (std::size_t i = 0, next = 1; i < slices; next += count.slices[i].starts, ++i)
        first[i] = next;
    runParallel(slices, [&](std::size_t i) {
        const LineCount::Slice &slice = count.slices[i];
        volatile std::uint64_t published = 0;
        guardedRead([&] {
            fillSlice(data, size, count.scan, slice.from, slice.to, offsets + first[i], slice.starts, published);
        });
        written[i] = published;
        if (sink)
            sink(i == 0 ? 0 : first[i], written[i] + (i == 0 ? 1 : 0));
    });

    index.starts.m_size = count.lines;
    for (std::size_t i = 0; i < slices; ++i) {
        if (written[i] < count.slices[i].starts) {
            index.starts.m_size = first[i] + written[i];
            index.outcome = LineIndexOutcome::CutShort;
            break;
        }
    }
    return index;
}

LineIndex buildLineIndex(const char *data, std::uint64_t size, const LineIndexOptions &options)
{
    const LineCount count = countLines(data, size, options);
    if (count.lines > options.maxLines) {
        LineIndex refused;
        refused.outcome = LineIndexOutcome::TooManyLines;
        return refused;
    }
    return indexCountedLines(data, size, count);
}

} // namespace platform
