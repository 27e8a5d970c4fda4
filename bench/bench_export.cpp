// Saving a filter result of 5 million lines (about 500 MB) beside `grep -F PATTERN FILE > out`
// writing the same lines, on the same log in the page cache, in one run.
#include "generatedlog.h"
#include "scanbench.h"

#include "engine/lineexport.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint32_t ResultLines = 5'000'000;
// On every generated line, so grep writes the lines the filter result lists.
const char *const Pattern = "handled in";

struct ExportLog
{
    ExportLog()
    {
        path = folder.filePath(QStringLiteral("generated.log"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        QByteArray block;
        for (std::uint32_t i = 0; i < ResultLines; ++i) {
            block += bench::generatedLogLine(i);
            block += '\n';
            if (block.size() >= (1 << 20)) {
                file.write(block);
                block.clear();
            }
        }
        file.write(block);
        file.close();
        opened = std::make_unique<bench::OpenedLog>(path);
        opened->filterResult.resize(ResultLines);
        for (std::uint32_t i = 0; i < ResultLines; ++i)
            opened->filterResult[i] = i;
        // Read once, so both contenders start from the page cache.
        std::system(("cat '" + path.toStdString() + "' > /dev/null").c_str());
    }
    QTemporaryDir folder;
    QString path;
    std::unique_ptr<bench::OpenedLog> opened;
};

ExportLog &exportLog()
{
    static ExportLog log;
    return log;
}

void BM_SaveFilterResult(benchmark::State &state)
{
    ExportLog &log = exportLog();
    const QString out = log.folder.filePath(QStringLiteral("export.log"));
    std::int64_t lines = 0;
    for (auto _ : state) {
        const engine::ExportResult result = engine::ExportLinesToFile(
            out, ResultLines, engine::ListedLines(*log.opened->store, log.opened->records, log.opened->filterResult),
            [](std::int64_t) { return true; });
        if (!result.ok())
            state.SkipWithError(result.Error.toStdString().c_str());
        lines = result.Lines;
    }
    state.counters["lines"] = double(lines);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * QFileInfo(out).size());
}

void BM_GrepF_ToFile(benchmark::State &state)
{
    ExportLog &log = exportLog();
    const QByteArray path = log.path.toLocal8Bit();
    const QByteArray out = log.folder.filePath(QStringLiteral("grep.out")).toLocal8Bit();
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        char *argv[] = {const_cast<char *>("grep"), const_cast<char *>("-F"), const_cast<char *>(Pattern),
                        const_cast<char *>(path.constData()), nullptr};
        pid_t child = 0;
        const int started = posix_spawnp(&child, "grep", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0) {
            state.SkipWithError("cannot start grep");
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * QFileInfo(QString::fromLocal8Bit(out)).size());
}

} // namespace

BENCHMARK(BM_GrepF_ToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_SaveFilterResult)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
