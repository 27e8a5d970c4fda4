// Opens a log as the main window does and prints its line count: bench_open FILE [ROUNDS].
// Each round runs `wc -l FILE`, the loading road in this process (warm: the process has opened
// logs before) and the loading road as the first open of a fresh child process, which is what a
// user gets; all read the file from the page cache. The medians, their ratios to `wc -l` and the
// memory per line follow.
#include "bench/loadround.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

const char kOnceFlag[] = "--once";

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// No one is there to answer: every question is answered yes, and shown.
TLogLoader::Hooks answeringYes()
{
    TLogLoader::Hooks hooks;
    hooks.Ask = [](const MsgDialogQuestion &question) {
        std::fprintf(stderr, "%s -> Yes\n", qPrintable(question.Text));
        return 1;
    };
    return hooks;
}

// The child of a fresh-process round: one open, its time and line count on stdout.
int openOnce(const char *file)
{
    QTemporaryDir temp;
    TempFolder = temp.path() + QLatin1Char('/');
    TLogLoader loader(answeringYes());
    const bench::LoadRound round = bench::loadRound(loader, QString::fromLocal8Bit(file), TLoadOptions());
    if (round.outcome != TLoadOutcome::Loaded)
        return 1;
    std::printf("%.9f %lld\n", round.seconds, static_cast<long long>(round.lines));
    std::fflush(stdout);
    return 0;
}

struct FreshRound
{
    double openSeconds = 0;    // the open inside the child
    double processSeconds = 0; // the child from its start to its end, as `wc -l` is timed
};

// Runs this program once more on the file and reads what the child measured.
std::optional<FreshRound> freshRound(const char *self, const char *file)
{
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char *argv[] = {const_cast<char *>(self), const_cast<char *>(kOnceFlag), const_cast<char *>(file), nullptr};
    const auto start = bench::Clock::now();
    pid_t child = 0;
    const int started = posix_spawn(&child, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (started != 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    char text[128] = {};
    std::size_t got = 0;
    for (ssize_t n; got < sizeof text - 1 && (n = ::read(out[0], text + got, sizeof text - 1 - got)) > 0;)
        got += std::size_t(n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    FreshRound round;
    round.processSeconds = bench::secondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::sscanf(text, "%lf", &round.openSeconds) != 1)
        return std::nullopt;
    return round;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], kOnceFlag) == 0)
        return openOnce(argv[2]);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [ROUNDS]\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int rounds = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir temp;
    TempFolder = temp.path() + QLatin1Char('/');

    TLogLoader loader(answeringYes());
    const TLoadOptions options;
    // The first open of this process is not a warm one: it is made once before the rounds.
    bench::LoadRound round = bench::loadRound(loader, path, options);
    if (round.outcome != TLoadOutcome::Loaded) {
        std::fprintf(stderr, "%s: the file could not be loaded\n", argv[1]);
        return 1;
    }
    std::vector<double> wc, warm, fresh, freshProcess;
    for (int i = 0; i < rounds; ++i) {
        wc.push_back(bench::wcSeconds(argv[1]));
        round = bench::loadRound(loader, path, options);
        if (round.outcome != TLoadOutcome::Loaded) {
            std::fprintf(stderr, "%s: the file could not be loaded\n", argv[1]);
            return 1;
        }
        warm.push_back(round.seconds);
        // The child gets the memory this process's view would hold.
        bench::releaseView();
        const std::optional<FreshRound> child = freshRound(argv[0], argv[1]);
        if (!child) {
            std::fprintf(stderr, "%s: the fresh process could not load the file\n", argv[1]);
            return 1;
        }
        fresh.push_back(child->openSeconds);
        freshProcess.push_back(child->processSeconds);
    }
    const double wcMs = median(wc) * 1000, warmMs = median(warm) * 1000, freshMs = median(fresh) * 1000,
                 processMs = median(freshProcess) * 1000;
    std::printf("%lld %s\n", static_cast<long long>(round.lines), argv[1]);
    std::printf("wc -l %.1f ms (median of %d rounds)\n", wcMs, rounds);
    std::printf("open, warm process %.1f ms, open/wc %.2f\n", warmMs, warmMs / wcMs);
    std::printf("open, fresh process %.1f ms, open/wc %.2f\n", freshMs, freshMs / wcMs);
    std::printf("fresh process from start to end %.1f ms, process/wc %.2f\n", processMs, processMs / wcMs);
    std::printf("%.1f bytes per line (line index and line records)\n", round.bytesPerLine);
    return 0;
}
