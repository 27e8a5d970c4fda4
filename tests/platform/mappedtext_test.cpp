#include "platform/faultguard.h"
#include "platform/mappedtext.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <mutex>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class MappedTextFileTest : public testing::Test
{
protected:
    QString write(const QByteArray &bytes, const QString &name = QStringLiteral("log.txt"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    QTemporaryDir dir;
};

// Lines of exactly 100 bytes with the line end: "line 00042 xxx...\n".
QByteArray numberedLines(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArrayLiteral("line ") + QByteArray::number(i).rightJustified(5, '0') + QByteArray(89, 'x') + '\n';
    return bytes;
}

// Shortens the file from another process, as a log rotation would.
void truncateFromAnotherProcess(const QString &path, off_t size)
{
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(::truncate(name.constData(), size) == 0 ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(MappedTextFileTest, MapsTheFileWithItsLines)
{
    const platform::MappedTextFile map(write("first\r\nsecond\n\rlast"));
    ASSERT_EQ(map.status(), platform::MappedTextFile::Status::Mapped);
    EXPECT_EQ(map.count(), 4u);
    EXPECT_EQ(map.size(), 19u);
    EXPECT_EQ(map.line(0), "first");
    EXPECT_EQ(map.line(2), "");
    EXPECT_EQ(map.line(3), "last");
    EXPECT_EQ(map.line(4), "");
    EXPECT_EQ(map.end() - map.lineStart(3), 4);
    EXPECT_EQ(map.lineStart(4), nullptr);
}

TEST_F(MappedTextFileTest, CountedFirstHoldsNoLinesUntilIndexed)
{
    platform::MappedTextFile map(write(numberedLines(300)), platform::MappedTextFile::CountFirst{});
    ASSERT_EQ(map.status(), platform::MappedTextFile::Status::Counted);
    EXPECT_EQ(map.countedLines(), 300u);
    EXPECT_EQ(map.count(), 0u);
    EXPECT_EQ(map.indexBytes(), 0u);
    EXPECT_EQ(map.line(0), "");

    std::uint64_t covered = 0;
    std::mutex guard;
    map.indexLines([&](std::uint64_t, std::uint64_t lines) {
        const std::lock_guard lock(guard);
        covered += lines;
    });
    ASSERT_EQ(map.status(), platform::MappedTextFile::Status::Mapped);
    EXPECT_EQ(map.count(), 300u);
    EXPECT_EQ(covered, 300u);
    EXPECT_EQ(map.line(299).left(10), "line 00299");
    map.indexLines(); // a second call changes nothing
    EXPECT_EQ(map.count(), 300u);
}

TEST_F(MappedTextFileTest, EmptyMissingAndRefusedFilesHaveNoLines)
{
    const platform::MappedTextFile empty(write({}));
    EXPECT_EQ(empty.status(), platform::MappedTextFile::Status::Empty);
    EXPECT_EQ(empty.end(), nullptr);

    const platform::MappedTextFile missing(dir.filePath("missing.txt"));
    EXPECT_EQ(missing.status(), platform::MappedTextFile::Status::OpenFailed);
    EXPECT_TRUE(missing.errorString().contains("missing.txt")) << missing.errorString().toStdString();

    platform::LineIndexOptions options;
    options.maxLines = 2;
    const platform::MappedTextFile tooLong(write("a\nb\nc"), options);
    EXPECT_EQ(tooLong.status(), platform::MappedTextFile::Status::TooManyLines);
    EXPECT_TRUE(tooLong.errorString().contains("more than 2 lines")) << tooLong.errorString().toStdString();

    for (const platform::MappedTextFile *map : {&empty, &missing, &tooLong}) {
        EXPECT_EQ(map->count(), 0u);
        EXPECT_EQ(map->line(0), "");
        EXPECT_FALSE(map->lineContains(0, "A"));
    }
}

TEST_F(MappedTextFileTest, LineContainsComparesLettersAsCapitals)
{
    const platform::MappedTextFile map(write("Error in Module\nab\ncd\n\xe4rger"));
    const struct
    {
        std::uint32_t line;
        QByteArray upperText;
        bool found;
    } cases[] = {
        {0, "ERROR", true},  {0, "MODULE", true}, {0, "IN M", true},   {0, "error", false},
        {0, "", false},      {0, "MODULES", false}, {1, "AB", true},   {1, "BC", false}, // never across a line end
        {3, "\xe4RGER", true}, {3, "\xc4RGER", false}, {4, "A", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(map.lineContains(c.line, c.upperText), c.found) << c.line << " " << c.upperText.toStdString();
}

TEST_F(MappedTextFileTest, FileTruncatedByAnotherProcessReadsAsEmptyBeyondItsEnd)
{
    const int lines = 4000; // 400,000 bytes: many pages beyond the new end
    const QString path = write(numberedLines(lines));
    const platform::MappedTextFile map(path);
    ASSERT_EQ(map.count(), std::uint32_t(lines));

    truncateFromAnotherProcess(path, 100 * 1000);
    EXPECT_EQ(map.line(0).left(10), "line 00000");
    EXPECT_EQ(map.line(999).left(10), "line 00999");
    EXPECT_TRUE(map.lineContains(999, "LINE 00999"));
    for (std::uint32_t line : {3999u, 2000u, 1100u, 1000u}) {
        EXPECT_EQ(map.line(line), "") << line;
        EXPECT_FALSE(map.lineContains(line, "LINE")) << line;
    }

    truncateFromAnotherProcess(path, 0);
    for (std::uint32_t line : {0u, 999u, 3999u})
        EXPECT_EQ(map.line(line), "") << line;
}

TEST_F(MappedTextFileTest, LineStraddlingTheNewEndReadsUpToItAtOnce)
{
    // The first read runs into the vanished pages; the bytes before the new end still count.
    for (bool contains : {false, true}) {
        const QString path = write(numberedLines(4000), contains ? "contains.txt" : "line.txt");
        const platform::MappedTextFile map(path);
        ASSERT_EQ(map.count(), 4000u);
        truncateFromAnotherProcess(path, 100 * 1000 + 50);
        if (contains) {
            EXPECT_TRUE(map.lineContains(1000, "LINE 01000XXX"));
        } else {
            EXPECT_EQ(map.line(1000), "line 01000" + QByteArray(40, 'x'));
        }
        EXPECT_EQ(map.line(1000).size(), 50);
        EXPECT_EQ(map.line(1001), "");
    }
}

TEST_F(MappedTextFileTest, FifosAndFoldersAreRefusedWithoutBlocking)
{
    // Opening a FIFO for reading waits for a writer: the check must come first.
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const platform::MappedTextFile pipe(fifo);
    EXPECT_EQ(pipe.status(), platform::MappedTextFile::Status::OpenFailed);
    EXPECT_TRUE(pipe.errorString().contains("File could not be opened")) << pipe.errorString().toStdString();

    const platform::MappedTextFile folder(dir.path());
    EXPECT_EQ(folder.status(), platform::MappedTextFile::Status::OpenFailed);
    EXPECT_TRUE(folder.errorString().contains("directory")) << folder.errorString().toStdString();

    const platform::MappedTextFile device(QStringLiteral("/dev/zero"));
    EXPECT_EQ(device.status(), platform::MappedTextFile::Status::OpenFailed);
    EXPECT_EQ(device.count(), 0u);
}

TEST_F(MappedTextFileTest, IndexOfBytesThatVanishedStopsAtTheFault)
{
    const QByteArray bytes = numberedLines(4000);
    const QString path = write(bytes);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    void *mapped = ::mmap(nullptr, std::size_t(bytes.size()), PROT_READ, MAP_SHARED, fd, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    truncateFromAnotherProcess(path, 50 * 1000);

    for (const std::vector<std::uint64_t> &borders : {std::vector<std::uint64_t>{}, {30000, 200000, 300000}}) {
        platform::LineIndexOptions options;
        options.sliceBorders = borders;
        const platform::LineIndex index = platform::buildLineIndex(static_cast<const char *>(mapped), bytes.size(), options);
        EXPECT_EQ(index.outcome, platform::LineIndex::Outcome::CutShort);
        // Lines start every 100 bytes; the start at the new end comes from the line end before it.
        ASSERT_EQ(index.starts.size(), 501u);
        EXPECT_EQ(index.starts[500], 50000u);
    }
    ::munmap(mapped, std::size_t(bytes.size()));
    ::close(fd);
}

TEST_F(MappedTextFileTest, BusErrorsOutsideAGuardReachTheEarlierHandler)
{
    const QByteArray bytes = numberedLines(100);
    const QString path = write(bytes);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct sigaction earlier = {};
        earlier.sa_handler = [](int) { _exit(42); };
        sigaction(SIGBUS, &earlier, nullptr);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        auto *mapped = static_cast<const volatile char *>(
            ::mmap(nullptr, std::size_t(bytes.size()), PROT_READ, MAP_SHARED, fd, 0));
        if (::ftruncate(::open(QFile::encodeName(path).constData(), O_WRONLY), 0) != 0)
            _exit(2);
        // The guard takes the first fault and installs its handler over ours.
        if (platform::guardedRead([&] { (void)mapped[0]; }))
            _exit(3);
        (void)mapped[0];
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 42);
}

} // namespace
