#include "engine/lineexport.h"

#include "engine/clTextList.h"
#include "engine/tickcount.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace engine {

namespace {

ExportResult failed(const QFileDevice &out, std::int64_t lines)
{
    return {ExportResult::Failed, lines, QStringLiteral("could not write ") + out.fileName() + QStringLiteral(": ") + out.errorString()};
}

bool writeAll(QFileDevice &out, const QByteArray &bytes)
{
    return out.write(bytes) == bytes.size();
}

} // namespace

ExportLineSource ListedLines(const TTextList &Text, const TStringObjectArray &Records, const TCardinalArray &List)
{
    return [&Text, &Records, &List](std::int64_t i) {
        const std::uint32_t line = List[std::size_t(i)];
        return line < Records.size() ? Text.GetLine(std::int32_t(line), Records[line].iChunk) : QByteArray();
    };
}

ExportResult WriteLines(QFileDevice &Out, std::int64_t Count, const ExportLineSource &Line,
                        const ExportProgress &Progress)
{
    QByteArray batch;
    std::int64_t inBatch = 0, written = 0;
    std::uint64_t lastReport = GetTickCount64();
    for (std::int64_t i = 0; i < Count; ++i) {
        batch += Line(i);
        batch += "\r\n";
        if (++inBatch == ExportBatchLines) {
            if (!writeAll(Out, batch))
                return failed(Out, written);
            written += inBatch;
            inBatch = 0;
            // The room of the first batch serves every later one.
            batch.resize(0);
        }
        // The clock is read every 1024 lines: a report is still due at most a few milliseconds late.
        if (Progress && (i & 1023) == 1023) {
            const std::uint64_t now = GetTickCount64();
            if (now - lastReport > ExportProgressIntervalMs) {
                lastReport = now;
                if (!Progress(i + 1))
                    return {ExportResult::Stopped, written, {}};
            }
        }
    }
    if (!writeAll(Out, batch) || !Out.flush())
        return failed(Out, written);
    return {ExportResult::Written, written + inBatch, {}};
}

ExportResult ExportLinesToFile(const QString &FileName, std::int64_t Count, const ExportLineSource &Line,
                               const ExportProgress &Progress)
{
    QSaveFile out(FileName);
    // Other programs may keep reading an older file of that name while the new one is written.
    if (!out.open(QIODevice::WriteOnly))
        return {ExportResult::Failed, 0, QStringLiteral("could not create ") + FileName + QStringLiteral(": ") + out.errorString()};
    ExportResult result = WriteLines(out, Count, Line, Progress);
    if (!result.ok()) {
        out.cancelWriting();
        return result;
    }
    if (!out.commit())
        return failed(out, 0);
    return result;
}

std::unique_ptr<QFile> CreateUniqueFile(const QString &Folder, const QString &Stem, const QString &Ext, QString *Error)
{
    const QDir folder(Folder);
    for (int k = 0; k < 1000; ++k) {
        const QString name = k == 0 ? Stem + Ext : Stem + QLatin1Char('_') + QString::number(k) + Ext;
        auto file = std::make_unique<QFile>(folder.filePath(name));
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file;
        if (!file->exists()) {
            if (Error)
                *Error = QStringLiteral("could not create ") + file->fileName() + QStringLiteral(": ") + file->errorString();
            return nullptr;
        }
    }
    if (Error)
        *Error = QStringLiteral("could not create a new file in ") + Folder;
    return nullptr;
}

ExportResult ExportLinesToNewFile(const QString &Folder, const QString &Stem, const QString &Ext,
                                  std::int64_t Count, const ExportLineSource &Line, QString &FileName,
                                  const ExportProgress &Progress)
{
    QString error;
    const std::unique_ptr<QFile> out = CreateUniqueFile(Folder, Stem, Ext, &error);
    if (!out)
        return {ExportResult::Failed, 0, error};
    FileName = out->fileName();
    ExportResult result = WriteLines(*out, Count, Line, Progress);
    out->close();
    if (!result.ok()) {
        out->remove();
        FileName.clear();
    }
    return result;
}

} // namespace engine
