#pragma once
// Log files in a folder of their own, a temporary folder for the chunk copies and pasted text,
// and the shared view globals reset around each test.
#include "engine/clTextList.h"
#include "engine/datadefs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class LoadingTest : public testing::Test
{
protected:
    LoadingTest() { TempFolder = temp.path() + QLatin1Char('/'); }
    ~LoadingTest() override
    {
        delete TextList;
        TextList = nullptr;
        LineRecords.clear();
        CurrentFileName.clear();
        RecentFiles.clear();
        MultiFileList.clear();
        MultiFileTotalSize = 0;
        TempFolder.clear();
    }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = logs.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
    // A file of that size whose bytes are a hole after the given start.
    QString sparse(const QString &name, qint64 size, const QByteArray &start = "x\n")
    {
        const QString path = write(name, start);
        EXPECT_TRUE(QFile(path).resize(size));
        return path;
    }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QList<QByteArray> shownLines()
    {
        QList<QByteArray> lines;
        for (const TStringObject &record : LineRecords)
            lines.append(TextList->GetLine(record.iLine, record.iChunk));
        return lines;
    }

    QTemporaryDir logs;
    QTemporaryDir temp;
};
