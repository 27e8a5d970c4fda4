#include "lineindex.h"

#include "faultguard.h"

#include <algorithm>
#include <cstring>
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
// The start of each slice is scanned first to guess how many starts to reserve for the rest.
constexpr std::uint64_t kSampleBytes = 64u << 10;
// Below this many lines the join is copied on one thread.
constexpr std::uint64_t kParallelCopyLines = 1u << 20;

constexpr bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Turns line ends found in one slice into the starts of the lines after them. The rule looks one
// byte ahead only, so slices cut anywhere give the same starts as one pass over everything.
struct SliceScan
{
    const char *data;
    std::uint64_t size;
    std::uint64_t limit;
    std::vector<std::uint64_t> *starts;

    // A CR directly before LF is one line end with it, and the LF gives the next start.
    void lineEndAt(std::uint64_t end) const
    {
        const std::uint64_t next = end + 1;
        if (next < size && !(data[end] == '\r' && data[next] == '\n'))
            starts->push_back(next);
    }
    void lineEndsIn(std::uint64_t base, std::uint64_t mask) const
    {
        for (; mask != 0; mask &= mask - 1)
            lineEndAt(base + std::uint64_t(__builtin_ctzll(mask)));
    }
    bool full() const { return starts->size() > limit; }
};

void scanPortable(const SliceScan &scan, std::uint64_t from, std::uint64_t to)
{
    for (std::uint64_t i = from; i < to && !scan.full(); ++i) {
        if (isLineEnd(scan.data[i]))
            scan.lineEndAt(i);
    }
}

#ifdef CORVANA_LINESCAN_X86
void scanSse2(const SliceScan &scan, std::uint64_t from, std::uint64_t to)
{
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    std::uint64_t pos = from;
    for (; to - pos >= 64 && !scan.full(); pos += 64) {
        std::uint64_t mask = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(scan.data + pos + 16 * part));
            const auto bits = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
            mask |= std::uint64_t(bits) << (16 * part);
        }
        scan.lineEndsIn(pos, mask);
    }
    scanPortable(scan, pos, to);
}

[[gnu::target("avx2")]] void scanAvx2(const SliceScan &scan, std::uint64_t from, std::uint64_t to)
{
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    std::uint64_t pos = from;
    for (; to - pos >= 64 && !scan.full(); pos += 64) {
        const char *p = scan.data + pos;
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p + 32));
        const auto lowBits = unsigned(
            _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(low, lf), _mm256_cmpeq_epi8(low, cr))));
        const auto highBits = unsigned(
            _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(high, lf), _mm256_cmpeq_epi8(high, cr))));
        scan.lineEndsIn(pos, std::uint64_t(lowBits) | std::uint64_t(highBits) << 32);
    }
    scanPortable(scan, pos, to);
}
#endif

void scanRange(const SliceScan &scan, LineScan kind, std::uint64_t from, std::uint64_t to)
{
    switch (kind) {
#ifdef CORVANA_LINESCAN_X86
    case LineScan::Avx2:
        return scanAvx2(scan, from, to);
    case LineScan::Sse2:
        return scanSse2(scan, from, to);
#endif
    default:
        return scanPortable(scan, from, to);
    }
}

// Runs work(0) here and work(1) .. work(count - 1) on threads of their own; returns when all are done.
template<typename Work>
void runParallel(std::size_t count, const Work &work)
{
    std::vector<std::jthread> threads;
    threads.reserve(count > 0 ? count - 1 : 0);
    for (std::size_t i = 1; i < count; ++i)
        threads.emplace_back([&work, i] { work(i); });
    if (count > 0)
        work(0);
}

bool startsWithBom(const char *data, std::uint64_t size)
{
    return size >= 4 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0;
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
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto threads = std::uint64_t(std::clamp<std::uint64_t>(size / kMinSliceBytes, 1, std::min(cores, kMaxThreads)));
    std::vector<std::uint64_t> borders;
    for (std::uint64_t i = 1; i < threads; ++i)
        borders.push_back(size / threads * i);
    return borders;
}

class LineIndexBuilder
{
public:
    static LineIndex build(const char *data, std::uint64_t size, const LineIndexOptions &options);

private:
    struct Slice
    {
        std::uint64_t from = 0;
        std::uint64_t to = 0;
        std::vector<std::uint64_t> starts;
        bool faulted = false;
    };

    static std::vector<Slice> slicesOf(std::uint64_t begin, std::uint64_t size, const LineIndexOptions &options);
    static void scanSlice(const char *data, std::uint64_t size, LineScan kind, std::uint64_t limit, Slice &slice);
    static LineOffsets join(std::uint64_t begin, std::vector<Slice> &slices, std::size_t used, std::uint64_t lines);
};

std::vector<LineIndexBuilder::Slice> LineIndexBuilder::slicesOf(std::uint64_t begin, std::uint64_t size,
                                                                const LineIndexOptions &options)
{
    std::vector<std::uint64_t> borders =
        options.sliceBorders.empty() ? defaultSliceBorders(size) : options.sliceBorders;
    std::erase_if(borders, [&](std::uint64_t border) { return border <= begin || border >= size; });
    std::sort(borders.begin(), borders.end());
    borders.erase(std::unique(borders.begin(), borders.end()), borders.end());

    std::vector<Slice> slices(borders.size() + 1);
    std::uint64_t from = begin;
    for (std::size_t i = 0; i < slices.size(); ++i) {
        slices[i].from = from;
        slices[i].to = i < borders.size() ? borders[i] : size;
        from = slices[i].to;
    }
    return slices;
}

void LineIndexBuilder::scanSlice(const char *data, std::uint64_t size, LineScan kind, std::uint64_t limit,
                                 Slice &slice)
{
    const SliceScan scan{data, size, limit, &slice.starts};
    const std::uint64_t sampleEnd = std::min(slice.to, slice.from + kSampleBytes);
    slice.faulted = !guardedRead([&] {
        scanRange(scan, kind, slice.from, sampleEnd);
        if (sampleEnd < slice.to) {
            const double perByte = double(slice.starts.size() + 1) / double(sampleEnd - slice.from);
            const double expected = perByte * double(slice.to - slice.from) * 1.1 + 64;
            slice.starts.reserve(std::size_t(std::min(expected, double(limit) + 1)));
            scanRange(scan, kind, sampleEnd, slice.to);
        }
    });
}

LineOffsets LineIndexBuilder::join(std::uint64_t begin, std::vector<Slice> &slices, std::size_t used,
                                   std::uint64_t lines)
{
    LineOffsets offsets;
    offsets.m_offsets = std::make_unique_for_overwrite<std::uint64_t[]>(lines);
    offsets.m_size = lines;
    offsets.m_offsets[0] = begin;
    std::vector<std::uint64_t> firstIndex(used);
    for (std::size_t i = 0, next = 1; i < used; next += slices[i].starts.size(), ++i)
        firstIndex[i] = next;
    const auto copySlice = [&](std::size_t i) {
        std::copy(slices[i].starts.begin(), slices[i].starts.end(), offsets.m_offsets.get() + firstIndex[i]);
        std::vector<std::uint64_t>().swap(slices[i].starts);
    };
    if (lines < kParallelCopyLines) {
        for (std::size_t i = 0; i < used; ++i)
            copySlice(i);
    } else {
        runParallel(used, copySlice);
    }
    return offsets;
}

LineIndex LineIndexBuilder::build(const char *data, std::uint64_t size, const LineIndexOptions &options)
{
    LineIndex index;
    bool bom = false;
    if (!guardedRead([&] { bom = startsWithBom(data, size); })) {
        index.outcome = LineIndex::Outcome::CutShort;
        return index;
    }
    const std::uint64_t begin = bom ? 3 : 0;
    if (begin >= size)
        return index;

    const LineScan kind = lineScanAvailable(options.scan) ? options.scan : bestLineScan();
    std::vector<Slice> slices = slicesOf(begin, size, options);
    runParallel(slices.size(), [&](std::size_t i) { scanSlice(data, size, kind, options.maxLines, slices[i]); });

    // Bytes vanish from a truncation point to the end: what lies behind the first fault is unsure.
    std::size_t used = 0;
    std::uint64_t lines = 1;
    while (used < slices.size()) {
        lines += slices[used].starts.size();
        if (slices[used++].faulted) {
            index.outcome = LineIndex::Outcome::CutShort;
            break;
        }
    }
    if (lines > options.maxLines) {
        index.outcome = LineIndex::Outcome::TooManyLines;
        return index;
    }
    index.starts = join(begin, slices, used, lines);
    return index;
}

LineIndex buildLineIndex(const char *data, std::uint64_t size, const LineIndexOptions &options)
{
    return LineIndexBuilder::build(data, size, options);
}

} // namespace platform
