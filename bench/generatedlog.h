#pragma once
// Log lines and filter slots for the benchmarks: about 100 bytes a line, like a service log,
// made from the line number so every run sees the same text.
#include "engine/datadefs.h"
#include "filters/filterslots.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>

namespace bench {

inline QByteArray generatedLogLine(std::uint64_t i)
{
    static const char *const levels[] = {"INFO ", "DEBUG", "INFO ", "WARN ", "INFO ", "ERROR", "INFO ", "TRACE"};
    static const char *const users[] = {"alice", "bob", "carol", "dave", "erin"};
    char text[160];
    const int length = std::snprintf(
        text, sizeof text, "2024-05-%02u %02u:%02u:%02u.%03u [%s] worker-%02u Request %010llu handled in %u ms "
                           "user=%s path=/api/v1/items/%u",
        unsigned(1 + i / 2'000'000 % 28), unsigned(i / 360'000 % 24), unsigned(i / 6'000 % 60),
        unsigned(i / 100 % 60), unsigned(i * 7 % 1000), levels[i % 8], unsigned(i % 16),
        static_cast<unsigned long long>(i), unsigned(i * 13 % 997), users[i % 5], unsigned(i % 100'000));
    return QByteArray(text, length);
}

// Writes generated lines, whole, until the file holds at least `bytes`; false when it cannot be
// written.
inline bool writeGeneratedLog(const QString &path, std::uint64_t bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    for (std::uint64_t line = 0, written = 0; written < bytes; ++line) {
        block += generatedLogLine(line) + '\n';
        if (block.size() >= (4 << 20) || written + std::uint64_t(block.size()) >= bytes) {
            if (file.write(block) != block.size())
                return false;
            written += std::uint64_t(block.size());
            block.clear();
        }
    }
    return file.flush();
}

// Fifteen enabled slots as a user sets them up: levels, users, words that occur rarely or never,
// a few with additional patterns.
inline TFilterSlots benchFilterSlots()
{
    static const char *const patterns[] = {"error", "WARN", "timeout", "user=bob", "handled in 99",
                                           "worker-03", "path=/api/v2", "TRACE", "exception", "user=erin",
                                           "Request 00001", "denied", "ms user=carol", "items/4242", "fatal"};
    TFilterSlots table;
    for (int n = 1; n <= FilterSlotCount; ++n) {
        TFilterConfig &slot = table[n];
        InitFilterConfig(slot);
        ApplyDefaultFilterColors(slot, n);
        slot.sFilter = QString::fromLatin1(patterns[n - 1]);
        slot.bEnabled = true;
        slot.bCase = n % 3 == 0;
    }
    table[4].bAddFilter = true;
    table[4].aAddFilter[1].sFilter = QStringLiteral("items/1");
    table[4].aAddFilter[2].sFilter = QStringLiteral("worker-1");
    table[9].bAddFilter = true;
    table[9].bAddFilterAnd = false;
    table[9].aAddFilter[1].sFilter = QStringLiteral("stack trace");
    return table;
}

} // namespace bench
