// Opens a log as the main window does and prints its line count: bench_open FILE [ROUNDS].
// Each round runs `wc -l FILE` and then the loading road on the same file, so both read it from
// the page cache; the medians, their ratio and the memory per line follow.
#include "bench/loadround.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [ROUNDS]\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir temp;
    TempFolder = temp.path() + QLatin1Char('/');
    // No one is there to answer: every question is answered yes, and shown.
    SetMsgDialogResponder([](const MsgDialogQuestion &question) {
        std::fprintf(stderr, "%s -> Yes\n", qPrintable(question.Text));
        return 1;
    });

    TLogLoader loader;
    const TLoadOptions options;
    std::vector<double> wc, open;
    bench::LoadRound round;
    for (int i = 0; i < rounds; ++i) {
        wc.push_back(bench::wcSeconds(argv[1]));
        round = bench::loadRound(loader, path, options);
        if (round.outcome != TLoadOutcome::Loaded) {
            std::fprintf(stderr, "%s: the file could not be loaded\n", argv[1]);
            return 1;
        }
        open.push_back(round.seconds);
    }
    const double wcMs = median(wc) * 1000, openMs = median(open) * 1000;
    std::printf("%lld %s\n", static_cast<long long>(round.lines), argv[1]);
    std::printf("open %.1f ms, wc -l %.1f ms, open/wc %.2f (median of %d)\n", openMs, wcMs, openMs / wcMs, rounds);
    std::printf("%.1f bytes per line (line index and line records)\n", round.bytesPerLine);
    return 0;
}
