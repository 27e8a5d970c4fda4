#include "platform/process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The recorder runs detached, so its output is awaited; the limit only ends a broken run.
QList<QByteArray> awaitRecord(const QString &file)
{
    for (int i = 0; i < 6000 && !QFile::exists(file); ++i)
        QThread::msleep(10);
    QFile record(file);
    if (!record.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> fields = record.readAll().split('\0');
    if (!fields.isEmpty())
        fields.removeLast(); // after the last NUL
    return fields;
}

class StartProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QTemporaryDir m_dir;
};

TEST_F(StartProgramTest, ArgumentsArriveUnchanged)
{
    const QStringList arguments = {
        "with blank", "\"double\"", "'single'", "$(touch made_by_shell)", "; touch made_by_shell", "`id`",
        "", "*", "a\\b", "Grüße €", "x > made_by_shell",
    };
    const QString record = m_dir.filePath("record");
    const QString work = m_dir.filePath("work");
    ASSERT_TRUE(QDir().mkpath(work));
    qint64 pid = 0;
    ASSERT_TRUE(platform::startProgram(ARGV_RECORDER, QStringList{record} + arguments, work, &pid));
    const QList<QByteArray> fields = awaitRecord(record);
    ASSERT_EQ(fields.size(), 2 + arguments.size());
    EXPECT_EQ(fields[0].toLongLong(), pid);
    EXPECT_EQ(QString::fromLocal8Bit(fields[1]), work);
    for (int i = 0; i < arguments.size(); ++i)
        EXPECT_EQ(QString::fromUtf8(fields[2 + i]), arguments[i]);
    EXPECT_FALSE(QFile::exists(work + "/made_by_shell"));
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/made_by_shell"));
}

TEST_F(StartProgramTest, FailuresToStartAreReported)
{
    qint64 pid = -7;
    EXPECT_FALSE(platform::startProgram(m_dir.filePath("no_such_program"), {}, {}, &pid));
    EXPECT_FALSE(platform::startProgram("", {}, {}, &pid));
    EXPECT_FALSE(platform::startProgram(ARGV_RECORDER, {m_dir.filePath("record")}, m_dir.filePath("missing"), &pid));
    EXPECT_EQ(pid, -7);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("record")));
}

} // namespace
