#include "hexdump/savethread.h"
#include "testsources.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace nibblet;

namespace {

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct SaveTest : ::testing::Test
{
    SaveRequest Request(QByteArray bytes, SaveFormat format = SaveFormat::Binary)
    {
        SaveRequest r;
        r.target = target;
        r.length = bytes.size();
        r.source = std::make_shared<BytesSource>(std::move(bytes));
        r.format = format;
        return r;
    }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
    QString target = dir.filePath("out.txt");
};

} // namespace

TEST_F(SaveTest, FormatsWriteExactlyTheseCharacters)
{
    const QByteArray bytes("\x01\xAB\xFF", 3);
    struct Case
    {
        SaveFormat format;
        QString prefix;
        QByteArray expected;
    } cases[] = {
        {SaveFormat::HexText, "", "01ABFF"},
        {SaveFormat::Csv, "0x", "0x01,0xAB,0xFF,"},
        {SaveFormat::Csv, "", "01,AB,FF,"},
        {SaveFormat::Binary, "0x", bytes}, // the prefix counts only for CSV
        {SaveFormat::HexText, "0x", "01ABFF"},
    };
    for (const Case &c : cases) {
        SaveRequest r = Request(bytes, c.format);
        r.prefix = c.prefix;
        const SaveOutcome o = SaveBytes(r);
        EXPECT_TRUE(o.ok) << o.error.toStdString();
        EXPECT_EQ(ReadFile(target), c.expected);
    }
    // A range from the middle, with chunk borders inside it, gives the same text as one piece.
    QByteArray all;
    for (int i = 0; i < 1000; ++i)
        all.append(char(i * 7));
    SaveRequest r = Request(all, SaveFormat::Csv);
    r.start = 3, r.length = 990, r.chunk = 7, r.prefix = "$";
    ASSERT_TRUE(SaveBytes(r).ok);
    QByteArray expected;
    AppendFormatted(reinterpret_cast<const unsigned char *>(all.constData()) + 3, 990, SaveFormat::Csv, "$", expected);
    EXPECT_EQ(ReadFile(target), expected);
    EXPECT_EQ(expected.size(), 990 * 4);
}

TEST_F(SaveTest, TwoFullChunksAreWrittenAndProgressReachesTheEnd)
{
    QByteArray bytes(131070, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31 + i / 256);
    SaveRequest r = Request(bytes);
    r.chunk = 65535;
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    ASSERT_TRUE(SaveBytes(r, nullptr, [&](std::int64_t c, std::int64_t d) { progress.push_back({c, d}); }).ok);
    EXPECT_EQ(ReadFile(target), bytes);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(std::int64_t(2), std::int64_t(2)));
}

TEST_F(SaveTest, ReplaceLeavesOnlyTheNewContentAndAppendFollowsTheOld)
{
    WriteFile(target, "a much longer old content");
    ::chmod(QFile::encodeName(target).constData(), 0640);
    ASSERT_TRUE(SaveBytes(Request("new")).ok);
    EXPECT_EQ(ReadFile(target), "new");
    struct stat st{};
    ::stat(QFile::encodeName(target).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u); // the replaced file keeps its permissions
    SaveRequest r = Request("+more");
    r.append = true;
    ASSERT_TRUE(SaveBytes(r).ok);
    EXPECT_EQ(ReadFile(target), "new+more");
    EXPECT_EQ(Entries(), QStringList{"out.txt"}); // no temporary file left
}

TEST_F(SaveTest, WhatASaveKilledHalfWayLeftIsGoneAfterTheNextSave)
{
    WriteFile(target, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed while the second chunk is read, with the first one written.
        class KilledSource : public BytesSource
        {
        public:
            using BytesSource::BytesSource;
            std::int64_t ReadAt(std::int64_t Offset, void *Buffer, std::int64_t Count) override
            {
                if (Offset > 0)
                    ::raise(SIGKILL);
                return BytesSource::ReadAt(Offset, Buffer, Count);
            }
        };
        SaveRequest r = Request("first second");
        r.source = std::make_shared<KilledSource>(QByteArray("first second"));
        r.chunk = 6;
        SaveBytes(r);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFile(target), "old");
    ASSERT_EQ(Entries().size(), 2); // the target and what the killed save left

    SaveRequest next = Request("saved");
    next.target = dir.filePath("next.bin");
    ASSERT_TRUE(SaveBytes(next).ok);
    EXPECT_EQ(Entries(), (QStringList{"next.bin", "out.txt"}));
    EXPECT_EQ(ReadFile(target), "old");
}

TEST_F(SaveTest, TheShownFileIsRefusedByIdentityNotByName)
{
    const QString shown = dir.filePath("shown.bin");
    WriteFile(shown, "shown bytes");
    const QString link = dir.filePath("other-name.bin");
    ASSERT_EQ(::link(QFile::encodeName(shown).constData(), QFile::encodeName(link).constData()), 0);
    for (bool append : {false, true}) {
        SaveRequest r = Request("x");
        r.target = link;
        r.shownFile = shown;
        r.append = append;
        const SaveOutcome o = SaveBytes(r);
        EXPECT_FALSE(o.ok);
        EXPECT_TRUE(o.error.contains("is the file shown")) << o.error.toStdString();
    }
    EXPECT_EQ(ReadFile(shown), "shown bytes");
}

TEST_F(SaveTest, FailuresAreReportedAndLeaveTheOldFileWhole)
{
    SaveRequest r = Request("x");
    r.target = dir.filePath("no/such/folder/out.txt");
    SaveOutcome o = SaveBytes(r);
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(o.error.startsWith("Could not create")) << o.error.toStdString();

    WriteFile(target, "old");
    r = Request(QByteArray(1000, 'n'));
    r.source = std::make_shared<BytesSource>(QByteArray(1000, 'n'), 500); // unreadable from 500 on
    r.chunk = 100;
    o = SaveBytes(r);
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(o.error.contains("offset 500")) << o.error.toStdString();
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(Entries(), QStringList{"out.txt"});

    if (::geteuid() != 0) { // root writes anywhere
        ::chmod(QFile::encodeName(dir.path()).constData(), 0500);
        EXPECT_FALSE(SaveBytes(Request("y")).ok);
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
    }
}

TEST_F(SaveTest, ThreadCompletesOnceAndStopsWhenItGoes)
{
    std::mutex m;
    std::condition_variable cv;
    int calls = 0;
    SaveOutcome outcome;
    {
        TSaveThread thread(Request("thread"), nullptr);
        thread.Start([&](const SaveOutcome &o) {
            std::lock_guard lock(m);
            outcome = o;
            ++calls;
            cv.notify_all();
        });
        std::unique_lock lock(m);
        cv.wait_for(lock, std::chrono::seconds(10), [&] { return calls > 0; });
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(ReadFile(target), "thread");
}
