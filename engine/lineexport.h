#pragma once
// Writing listed lines to a text file: each line followed by CR LF, no header and no byte-order
// mark, gathered in batches of 100,000 lines so memory stays bounded whatever the list's length.
// Used by the export of the filter result and by the copy of a marked area; no widgets.
#include "engine/datadefs.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QFile;
class QFileDevice;
class TTextList;

namespace engine {

constexpr std::int64_t ExportBatchLines = 100'000;
constexpr std::uint64_t ExportProgressIntervalMs = 100;

// The text of entry i of the list being written.
using ExportLineSource = std::function<QByteArray(std::int64_t)>;
// The lines that List names, through their records (which give the chunk) and the line store.
// An entry without a record gives an empty line, so every entry still gets its line.
ExportLineSource ListedLines(const TTextList &Text, const TStringObjectArray &Records, const TCardinalArray &List);

// Called at most every 100 ms with the number of entries written so far; false stops the export.
using ExportProgress = std::function<bool(std::int64_t)>;

struct ExportResult
{
    enum TStatus { Written, Stopped, Failed };
    TStatus Status = Written;
    std::int64_t Lines = 0; // lines that reached the file
    QString Error;          // for Failed: what went wrong, in the system's words
    bool ok() const { return Status == Written; }
};

// Writes Count lines to Out, which is open for writing.
ExportResult WriteLines(QFileDevice &Out, std::int64_t Count, const ExportLineSource &Line,
                        const ExportProgress &Progress = {});

// Writes the lines to FileName through a temporary file renamed over it at the end, so a failed
// or stopped export leaves no partial file and an older file of that name as it was.
ExportResult ExportLinesToFile(const QString &FileName, std::int64_t Count, const ExportLineSource &Line,
                               const ExportProgress &Progress = {});

// Creates Folder + Stem + Ext as a new file that did not exist before; when that name is taken,
// Stem + "_1" + Ext, Stem + "_2" + Ext and so on. Nullptr with Error when nothing could be made.
std::unique_ptr<QFile> CreateUniqueFile(const QString &Folder, const QString &Stem, const QString &Ext,
                                        QString *Error = nullptr);

// Writes the lines to a new file made by CreateUniqueFile; its path is returned in FileName.
// A file that could not be written whole is removed.
ExportResult ExportLinesToNewFile(const QString &Folder, const QString &Stem, const QString &Ext,
                                  std::int64_t Count, const ExportLineSource &Line, QString &FileName,
                                  const ExportProgress &Progress = {});

} // namespace engine
