// One slot scan of 100 MB of an ordinary log beside the same scan of 100 MB of one letter, with
// patterns of 8, 1000 and 32,000 characters, case-sensitive and not: a log of one repeated
// character and a long pasted pattern must cost about what an ordinary log costs per byte.
// On the ordinary log the pattern is log text that no line holds; on the log of one letter it is
// that letter with another one at its end ("end") or next to its end ("near"), where every
// place is a candidate that fails late.
#include "generatedlog.h"
#include "scanbench.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint64_t LogBytes = std::uint64_t(100) << 20;

struct Logs
{
    Logs()
    {
        const QString ordinaryPath = folder.filePath(QStringLiteral("ordinary.log"));
        const QString letterPath = folder.filePath(QStringLiteral("one-letter.log"));
        if (!bench::writeGeneratedLog(ordinaryPath, LogBytes))
            std::abort();
        QFile file(letterPath);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        const QByteArray line = QByteArray(65'535, 'A') + '\n';
        for (std::uint64_t written = 0; written < LogBytes; written += std::uint64_t(line.size()))
            file.write(line);
        file.close();
        ordinary = std::make_unique<bench::OpenedLog>(ordinaryPath);
        oneLetter = std::make_unique<bench::OpenedLog>(letterPath);
    }
    QTemporaryDir folder;
    std::unique_ptr<bench::OpenedLog> ordinary, oneLetter;
};

Logs &logs()
{
    static Logs made;
    return made;
}

enum Text { Ordinary, LetterEnd, LetterNear };

QString patternOf(Text text, int length)
{
    if (text == Ordinary) {
        QString pattern;
        while (pattern.size() < length)
            pattern += QStringLiteral("handled in 42 ms user=zoe path=/api/v9/items/");
        pattern.truncate(length);
        return pattern;
    }
    QString pattern(length, QLatin1Char('A'));
    pattern[text == LetterEnd ? length - 1 : length - 2] = QLatin1Char('B');
    return pattern;
}

// Arguments: text, pattern length, case-sensitive (0/1).
void BM_OneSlot(benchmark::State &state)
{
    const auto text = Text(state.range(0));
    bench::OpenedLog &log = text == Ordinary ? *logs().ordinary : *logs().oneLetter;
    for (TFilterConfig &slot : log.slotTable)
        InitFilterConfig(slot);
    log.slotTable[1] = bench::benchSlot(patternOf(text, int(state.range(1))), state.range(2) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        log.reset();
        state.ResumeTiming();
        filters::FilterScans(log.data()).ScanFilterModeSlots(SlotMaskBit(1), 0);
    }
    state.counters["lines"] = double(log.filterResult.size());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(LogBytes));
}

} // namespace

BENCHMARK(BM_OneSlot)
    ->ArgNames({"text", "length", "case"})
    ->ArgsProduct({{Ordinary, LetterEnd, LetterNear}, {8, 1000, 32000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5);
