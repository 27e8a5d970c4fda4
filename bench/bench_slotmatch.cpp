// The line test of the filter slots, per line of a generated log: one slot with and without
// case folding and additional patterns, and all fifteen slots as the grid painter tests them.
#include "bench/generatedlog.h"
#include "filters/compiledslot.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const std::vector<QByteArray> &sampleLines()
{
    static const std::vector<QByteArray> lines = [] {
        std::vector<QByteArray> made;
        for (std::uint64_t i = 0; i < 4096; ++i)
            made.push_back(bench::generatedLogLine(i * 7919));
        return made;
    }();
    return lines;
}

void reportPerLine(benchmark::State &state, std::int64_t hits)
{
    const auto lines = std::int64_t(state.iterations()) * std::int64_t(sampleLines().size());
    state.counters["per_line"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_share"] = double(hits) / double(std::max<std::int64_t>(1, lines));
}

// Arguments: case-sensitive (0/1), additional patterns (0/1).
void BM_OneSlot(benchmark::State &state)
{
    TFilterConfig slot;
    InitFilterConfig(slot);
    slot.sFilter = QStringLiteral("timeout");
    slot.bCase = state.range(0) != 0;
    if (state.range(1) != 0) {
        slot.bAddFilter = true;
        slot.bAddFilterAnd = false;
        slot.aAddFilter[1].sFilter = QStringLiteral("user=dave");
        slot.aAddFilter[2].sFilter = QStringLiteral("Request 0000");
        slot.aAddFilter[3].sFilter = QStringLiteral("in 42 ms");
    }
    const filters::CompiledSlot compiled(slot);
    std::int64_t hits = 0;
    for (auto _ : state)
        for (const QByteArray &line : sampleLines())
            hits += compiled.matches(line);
    benchmark::DoNotOptimize(hits);
    reportPerLine(state, hits);
}
BENCHMARK(BM_OneSlot)->ArgNames({"case", "extras"})->ArgsProduct({{1, 0}, {0, 1}});

void BM_FifteenSlots(benchmark::State &state)
{
    const filters::CompiledSlotTable table(bench::benchFilterSlots(), filters::LineBytes::Utf8);
    std::int64_t hits = 0;
    for (auto _ : state)
        for (const QByteArray &line : sampleLines())
            hits += table.matchBits(line) != 0;
    benchmark::DoNotOptimize(hits);
    reportPerLine(state, hits);
}
BENCHMARK(BM_FifteenSlots);

} // namespace
