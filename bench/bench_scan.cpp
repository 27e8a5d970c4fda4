// Applies one filter slot to a log through the scan code and prints the number of lines in the
// filter result, to time beside `grep -c -F PATTERN FILE` (or `grep -c -i -F` with -i).
#include "scanbench.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "-i") != 0)) {
        std::fprintf(stderr, "usage: bench_scan FILE PATTERN [-i]\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    bench::OpenedLog log(QString::fromLocal8Bit(argv[1]));
    const qint64 opened = clock.elapsed();
    log.slotTable[1] = bench::benchSlot(QString::fromLocal8Bit(argv[2]), argc == 3);
    clock.restart();
    filters::FilterScans(log.data()).ScanFilterMode(1, true, 0);
    std::printf("%zu\n", log.filterResult.size());
    std::fprintf(stderr, "opened in %lld ms, scanned in %lld ms\n", (long long)opened, (long long)clock.elapsed());
    return 0;
}
