// Opens a log as the line store does (map and line index) and prints its line count and the
// time taken: bench_index FILE, beside `wc -l FILE`.
#include "engine/clTextList.h"

#include <QDir>
#include <QString>

#include <chrono>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    TTextList list(QString::fromLocal8Bit(argv[1]), QDir::tempPath());
    if (!list.Active()) {
        std::fprintf(stderr, "%s: the file cannot be opened\n", argv[1]);
        return 1;
    }
    list.Load();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    if (!list.LoadError().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(list.LoadError()));
        return 1;
    }
    std::printf("%lld %s\n%.1f ms\n", static_cast<long long>(list.Count()), argv[1], took.count());
    return 0;
}
