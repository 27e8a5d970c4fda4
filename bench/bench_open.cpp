// Opens a log as the main window does and prints its line count: bench_open FILE [ROUNDS], or
// bench_open --generated [ROUNDS] on generated logs of 1 GiB and 4 GiB, written to the temporary
// folder and removed again. Each round runs `wc -l FILE`, the loading road in this process (warm: the process has opened
// logs before) and the loading road as the first open of a fresh child process, which is what a
// user gets; all read the file from the page cache. The medians, their ratios to `wc -l` and the
// memory per line follow.
#include "bench/generatedlog.h"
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
const char kGeneratedFlag[] = "--generated";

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

// The rounds on one file; false when it could not be loaded.
bool benchFile(const char *self, const char *file, int rounds)
{
    const QString path = QString::fromLocal8Bit(file);
    TLogLoader loader(answeringYes());
    const TLoadOptions options;
    // The first open of this process is not a warm one: it is made once before the rounds.
    bench::LoadRound round = bench::loadRound(loader, path, options);
    if (round.outcome != TLoadOutcome::Loaded) {
        std::fprintf(stderr, "%s: the file could not be loaded\n", file);
        return false;
    }
    std::vector<double> wc, warm, fresh, freshProcess;
    for (int i = 0; i < rounds; ++i) {
        wc.push_back(bench::wcSeconds(file));
        round = bench::loadRound(loader, path, options);
        if (round.outcome != TLoadOutcome::Loaded) {
            std::fprintf(stderr, "%s: the file could not be loaded\n", file);
            return false;
        }
        warm.push_back(round.seconds);
        // The child gets the memory this process's view would hold.
        bench::releaseView();
        const std::optional<FreshRound> child = freshRound(self, file);
        if (!child) {
            std::fprintf(stderr, "%s: the fresh process could not load the file\n", file);
            return false;
        }
        fresh.push_back(child->openSeconds);
        freshProcess.push_back(child->processSeconds);
    }
    bench::releaseView();
    const double wcMs = median(wc) * 1000, warmMs = median(warm) * 1000, freshMs = median(fresh) * 1000,
                 processMs = median(freshProcess) * 1000;
    std::printf("%lld %s\n", static_cast<long long>(round.lines), file);
    std::printf("wc -l %.1f ms (median of %d rounds)\n", wcMs, rounds);
    std::printf("open, warm process %.1f ms, open/wc %.2f\n", warmMs, warmMs / wcMs);
    std::printf("open, fresh process %.1f ms, open/wc %.2f\n", freshMs, freshMs / wcMs);
    std::printf("fresh process from start to end %.1f ms, process/wc %.2f\n", processMs, processMs / wcMs);
    std::printf("%.1f bytes per line (line index and line records)\n", round.bytesPerLine);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], kOnceFlag) == 0)
        return openOnce(argv[2]);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE|%s [ROUNDS]\n", argv[0], kGeneratedFlag);
        return 2;
    }
    const int rounds = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir temp;
    TempFolder = temp.path() + QLatin1Char('/');
    if (std::strcmp(argv[1], kGeneratedFlag) != 0)
        return benchFile(argv[0], argv[1], rounds) ? 0 : 1;

    // One log at a time, so that only one is on the disk and in the page cache.
    for (const std::uint64_t gib : {1, 4}) {
        const QByteArray log = QFile::encodeName(temp.filePath(QStringLiteral("generated_%1g.log").arg(gib)));
        if (!bench::writeGeneratedLog(QFile::decodeName(log), gib << 30)) {
            std::fprintf(stderr, "%s: the generated log could not be written\n", log.constData());
            return 1;
        }
        const bool loaded = benchFile(argv[0], log.constData(), rounds);
        QFile::remove(QFile::decodeName(log));
        if (!loaded)
            return 1;
    }
    return 0;
}
