// The writer of listed lines, on real line stores and real files.
#include "engine/lineexport.h"

#include "scanfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray numberedLines(int count, const char *lineEnd)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "line " + QByteArray::number(i) + lineEnd;
    return text;
}

} // namespace

// Two full batches and a rest: every listed line once, in list order, each with CR LF.
TEST(LineExport, WritesEveryListedLineWithCrLfAcrossBatches)
{
    ScanFixture log({numberedLines(250'000, "\n")});
    TCardinalArray all(250'000);
    for (std::uint32_t i = 0; i < all.size(); ++i)
        all[i] = i;
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("all.log"));
    const engine::ExportResult result =
        engine::ExportLinesToFile(path, std::int64_t(all.size()), engine::ListedLines(*log.store, log.records, all));
    ASSERT_TRUE(result.ok()) << result.Error.toStdString();
    EXPECT_EQ(result.Lines, 250'000);
    const QByteArray written = readAll(path);
    EXPECT_EQ(written.count("\r\n"), 250'000);
    EXPECT_TRUE(written == numberedLines(250'000, "\r\n"));
}

// Lines of several chunks, CR LF and LF ends mixed in the log, a last line without an end, a
// list that skips lines: the file holds exactly the listed texts.
TEST(LineExport, ListedLinesOfSeveralChunksAreWrittenAsStored)
{
    ScanFixture log({"a\r\nbb\nccc", "dddd\r\n\r\nf"});
    const TCardinalArray list{0, 2, 3, 4, 5};
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("some.log"));
    ASSERT_TRUE(engine::ExportLinesToFile(path, 5, engine::ListedLines(*log.store, log.records, list)).ok());
    EXPECT_EQ(readAll(path), QByteArray("a\r\nccc\r\ndddd\r\n\r\nf\r\n"));
}

// With the UTF-8 view on, the converted text is what the file gets.
TEST(LineExport, ConvertedLinesAreWrittenConverted)
{
    ScanFixture log({"caf\xe9\n"}, true);
    const TCardinalArray list{0};
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("utf8.log"));
    ASSERT_TRUE(engine::ExportLinesToFile(path, 1, engine::ListedLines(*log.store, log.records, list)).ok());
    EXPECT_EQ(readAll(path), QByteArray("caf\xc3\xa9\r\n"));
}

// A full disk is reported, never taken for a written file.
TEST(LineExport, FullDiskIsReportedAsFailure)
{
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    const engine::ExportResult result =
        engine::WriteLines(full, 10, [](std::int64_t) { return QByteArray("some text"); });
    EXPECT_EQ(result.Status, engine::ExportResult::Failed);
    EXPECT_FALSE(result.Error.isEmpty());
}

// An export that fails or is stopped leaves the older file of that name whole, and no partial
// file beside it; a folder that does not exist is reported.
TEST(LineExport, FailedOrStoppedExportKeepsTheOlderFile)
{
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("kept.log"));
    {
        QFile older(path);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older\r\n");
    }
    // Slow lines, so that a progress report falls due and stops the export.
    const engine::ExportResult stopped = engine::ExportLinesToFile(
        path, 1'000'000,
        [](std::int64_t i) {
            if (i == 0)
                QThread::msleep(2 * engine::ExportProgressIntervalMs);
            return QByteArray(100, 'x');
        },
        [](std::int64_t) { return false; });
    EXPECT_EQ(stopped.Status, engine::ExportResult::Stopped);
    EXPECT_EQ(readAll(path), QByteArray("older\r\n"));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.log")});

    const engine::ExportResult missing = engine::ExportLinesToFile(
        out.filePath(QStringLiteral("no/such/folder/x.log")), 1, [](std::int64_t) { return QByteArray("x"); });
    EXPECT_EQ(missing.Status, engine::ExportResult::Failed);
    EXPECT_TRUE(missing.Error.contains(QStringLiteral("x.log")));
}

// Names made of the same tick count never replace each other's file.
TEST(LineExport, NewFilesGetASuffixWhenTheNameIsTaken)
{
    QTemporaryDir out;
    QSet<QString> names;
    for (int k = 0; k < 3; ++k) {
        QString name;
        ASSERT_TRUE(engine::ExportLinesToNewFile(out.path(), QStringLiteral("1234"), QStringLiteral(".tmp"), 1,
                                                  [k](std::int64_t) { return QByteArray::number(k); }, name)
                        .ok());
        names.insert(QFileInfo(name).fileName());
        EXPECT_EQ(readAll(name), QByteArray::number(k) + "\r\n");
    }
    EXPECT_EQ(names, (QSet<QString>{QStringLiteral("1234.tmp"), QStringLiteral("1234_1.tmp"), QStringLiteral("1234_2.tmp")}));
}
