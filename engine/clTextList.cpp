#include "clTextList.h"

#include "platform/cp1252.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// Chunks are copied through a buffer of this size, never read into memory whole.
constexpr std::int64_t kCopyBlockBytes = 4 << 20;

bool mapHasLines(const platform::MappedTextFile &map)
{
    using Status = platform::MappedTextFile::Status;
    return map.status() == Status::Mapped || map.status() == Status::Empty;
}

} // namespace

TTextList::TTextList(const QString &FileName, const QString &tempFolder)
    : FTempFolder(tempFolder)
{
    if (!QFileInfo(FileName).isFile())
        return;
    FFileName = FileName;
    FChunkSize = 50;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    FFileSize = file.size();
    FNoOfFiles = 1;
    FChunks.resize(2);
    FActive = true;
}

TTextList::~TTextList()
{
    for (std::size_t k = 1; k < FChunks.size(); ++k) {
        TSplitArray &chunk = FChunks[k];
        chunk.Map.reset();
        if (!chunk.ChunkFileName.isEmpty() && QFile::exists(chunk.ChunkFileName))
            QFile::remove(chunk.ChunkFileName);
        chunk.ChunkFileName.clear();
    }
    FChunks.clear();
}

std::int32_t TTextList::Chunks() const
{
    return FChunks.empty() ? -1 : std::int32_t(FChunks.size() - 1);
}

bool TTextList::Load()
{
    CountLines();
    IndexLines();
    return true;
}

void TTextList::CountLines()
{
    FCount = 0;
    FLoadTime = 0;
    if (FNoOfFiles != 1)
        return;
    QElapsedTimer timer;
    timer.start();
    TSplitArray &chunk = FChunks[1];
    chunk.Map = std::make_unique<platform::MappedTextFile>(FFileName, platform::MappedTextFile::CountFirst{});
    setChunkOneLines(std::int64_t(chunk.Map->countedLines()));
    FLoadNanos = timer.nsecsElapsed();
}

void TTextList::IndexLines(const platform::LineSliceSink &OnLines)
{
    if (FNoOfFiles != 1 || !FChunks[1].Map)
        return;
    QElapsedTimer timer;
    timer.start();
    platform::MappedTextFile &map = *FChunks[1].Map;
    map.indexLines(OnLines);
    FLoadError = mapHasLines(map) ? QString() : map.errorString();
    setChunkOneLines(map.count());
    // A line still being written shows as it stands and comes again whole with the growth; one
    // longer than a growth chunk takes stays as it is.
    const auto open = std::int64_t(map.unendedLastLineBytes());
    FOpenLineBytes = open < std::int64_t(FChunkSize) * 1000000 ? open : 0;
    FLoadNanos += timer.nsecsElapsed();
    FLoadTime = std::uint32_t(std::llround(double(FLoadNanos) / 1e6));
}

void TTextList::setChunkOneLines(std::int64_t lines)
{
    TSplitArray &chunk = FChunks[1];
    chunk.Active = true;
    chunk.FirstLine = 0;
    chunk.LastLine = lines - 1;
    chunk.LineCount = lines;
    FCount = lines;
}

const platform::MappedTextFile *TTextList::lineMap(std::int32_t LineIdx, std::int32_t Chunk,
                                                   std::uint32_t &line) const
{
    if (LineIdx >= FCount || Chunk < 1 || Chunk > FNoOfFiles)
        return nullptr;
    const TSplitArray &chunk = FChunks[std::size_t(Chunk)];
    if (!chunk.Map)
        return nullptr;
    // Below the chunk's first line wraps to a huge number, out of range as well.
    line = std::uint32_t(std::int64_t(LineIdx) - chunk.FirstLine);
    return line < chunk.Map->count() ? chunk.Map.get() : nullptr;
}

QByteArray TTextList::GetLine(std::int32_t LineIdx, std::int32_t Chunk) const
{
    const QByteArray bytes = GetRawLine(LineIdx, Chunk);
    return FUtf8Dec ? platform::cp1252ToUtf8(bytes) : bytes;
}

QByteArray TTextList::GetRawLine(std::int32_t LineIdx, std::int32_t Chunk) const
{
    try {
        std::uint32_t line = 0;
        const platform::MappedTextFile *map = lineMap(LineIdx, Chunk, line);
        return map ? map->line(line) : QByteArray();
    } catch (...) {
        return {};
    }
}

bool TTextList::LineContains(const QByteArray &UpperText, std::int32_t LineIdx, std::int32_t Chunk) const
{
    try {
        std::uint32_t line = 0;
        const platform::MappedTextFile *map = lineMap(LineIdx, Chunk, line);
        return map && map->lineContains(line, UpperText);
    } catch (...) {
        return false;
    }
}

bool TTextList::hasActiveChunk() const
{
    return std::any_of(FChunks.begin(), FChunks.end(), [](const TSplitArray &chunk) { return chunk.Active; });
}

TChunkAddResult TTextList::addChunkFrom(QIODevice &source, std::int64_t length)
{
    // The new chunk's numbers are set before anything can fail, so that a chunk that then
    // stays without lines still hands the next one the right first line.
    const std::int64_t firstLine = hasActiveChunk() ? FChunks[std::size_t(FNoOfFiles)].LastLine + 1 : 0;
    const std::int32_t k = ++FNoOfFiles;
    FChunks.resize(std::size_t(k) + 1);
    TSplitArray &chunk = FChunks[std::size_t(k)];
    chunk.FirstLine = firstLine;
    chunk.LastLine = firstLine - 1;
    chunk.Active = true;
    chunk.ChunkFileName = QDir(FTempFolder).filePath(QStringLiteral("Corvana_%1").arg(k));

    const auto failed = [](const QString &error) { return TChunkAddResult{TChunkAddResult::Failed, 0, error}; };
    QSaveFile out(chunk.ChunkFileName);
    if (!out.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("The chunk file %1 could not be created: %2").arg(chunk.ChunkFileName, out.errorString()));
    QByteArray block(std::min(length, kCopyBlockBytes), Qt::Uninitialized);
    for (std::int64_t left = length; left > 0;) {
        const qint64 got = source.read(block.data(), std::min<std::int64_t>(left, block.size()));
        if (got <= 0)
            return failed(QStringLiteral("The data for chunk %1 could not be read: %2").arg(k).arg(source.errorString()));
        if (out.write(block.constData(), got) != got)
            return failed(QStringLiteral("The chunk file %1 could not be written: %2").arg(chunk.ChunkFileName, out.errorString()));
        left -= got;
    }
    if (!out.commit())
        return failed(QStringLiteral("The chunk file %1 could not be written: %2").arg(chunk.ChunkFileName, out.errorString()));

    auto map = std::make_unique<platform::MappedTextFile>(chunk.ChunkFileName);
    if (!mapHasLines(*map))
        return failed(map->errorString());
    const std::int64_t lines = map->count();
    chunk.Map = std::move(map);
    chunk.LastLine = firstLine + lines - 1;
    chunk.LineCount = lines;
    FCount += lines;
    return {TChunkAddResult::Added, std::int32_t(lines), {}};
}

TChunkAddResult TTextList::AddChunk(QIODevice *Stream)
{
    // Another file after chunk 1 ends its last line for good: that file is not followed.
    FOpenLineBytes = 0;
    if (!Stream || !Stream->isReadable() || Stream->size() <= 0)
        return {};
    if (!Stream->isSequential() && !Stream->seek(0))
        return {TChunkAddResult::Failed, 0, QStringLiteral("The data for a new chunk could not be read")};
    return addChunkFrom(*Stream, Stream->size());
}

TChunkAddResult TTextList::AddFile(const QString &FileName)
{
    if (!QFileInfo(FileName).isFile())
        return {};
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return {TChunkAddResult::Failed, 0, QStringLiteral("The file %1 could not be opened: %2").arg(FileName, file.errorString())};
    return AddChunk(&file);
}

TChunkAddResult TTextList::AppendGrowth(std::int64_t End)
{
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {TChunkAddResult::Failed, 0, QStringLiteral("The file %1 could not be opened: %2").arg(FFileName, file.errorString())};
    const std::int64_t size = End >= 0 ? std::min<std::int64_t>(End, file.size()) : file.size();
    if (size <= FFileSize)
        return {};
    const auto unreadable = [&] {
        return TChunkAddResult{TChunkAddResult::Failed, 0,
                               QStringLiteral("The file %1 could not be read: %2").arg(FFileName, file.errorString())};
    };
    std::int64_t from = FFileSize - FOpenLineBytes;
    if (FOpenLineBytes == 0 && FFileSize > 0) {
        char pair[2] = {};
        if (!file.seek(FFileSize - 1) || file.read(pair, 2) != 2)
            return unreadable();
        if (pair[0] == '\r' && pair[1] == '\n')
            ++from; // the CR was loaded as a line end already
        if (from == size) {
            FFileSize = size;
            return {};
        }
    }
    const std::int64_t growth = size - from;
    if (growth / (std::int64_t(FChunkSize) * 1000000) + 1 > 2)
        return {TChunkAddResult::GrowthRefused, 0, {}};
    if (!file.seek(from))
        return unreadable();
    TChunkAddResult result = addChunkFrom(file, growth);
    // Only a growth that became a chunk counts as loaded; a failed one is taken again next time.
    if (result.Status != TChunkAddResult::Added)
        return result;
    FFileSize = size;
    if (FOpenLineBytes > 0) {
        replaceOpenLine(result);
        FOpenLineBytes = 0;
    }
    return result;
}

void TTextList::replaceOpenLine(TChunkAddResult &Added)
{
    // Chunk 1 gives up its last line; the new chunk, whose first line is that line whole, takes
    // its number when chunk 1 is shown.
    TSplitArray &first = FChunks[1];
    TSplitArray &added = FChunks[std::size_t(FNoOfFiles)];
    --first.LineCount;
    --first.LastLine;
    --FCount;
    if (first.Active) {
        --added.FirstLine;
        --added.LastLine;
        Added.ReplacedLines = 1;
    }
}

std::optional<std::int64_t> TTextList::CurrentFileSize() const
{
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.size();
}

void TTextList::SetAllActive(bool Active)
{
    std::int64_t next = 0;
    for (std::size_t k = 1; k < FChunks.size(); ++k) {
        TSplitArray &chunk = FChunks[k];
        chunk.Active = Active;
        if (Active) {
            chunk.FirstLine = next;
            chunk.LastLine = next + chunk.LineCount - 1;
            next += chunk.LineCount;
        }
    }
}

std::int32_t TTextList::ActiveLineCount() const
{
    std::int64_t lines = 0;
    for (const TSplitArray &chunk : FChunks) {
        if (chunk.Active)
            lines += chunk.LineCount;
    }
    return std::int32_t(std::min<std::int64_t>(lines, INT32_MAX));
}

bool TTextList::IsChunkActive(std::int32_t Chunk) const
{
    return Chunk >= 1 && Chunk <= FNoOfFiles && FChunks[std::size_t(Chunk)].Active;
}

std::int32_t TTextList::ChunkLineCount(std::int32_t Chunk) const
{
    return Chunk >= 1 && Chunk <= FNoOfFiles ? std::int32_t(FChunks[std::size_t(Chunk)].LineCount) : 0;
}

const platform::MappedTextFile *TTextList::ChunkMap(std::int32_t Chunk) const
{
    return Chunk >= 1 && Chunk <= FNoOfFiles ? FChunks[std::size_t(Chunk)].Map.get() : nullptr;
}

std::int64_t TTextList::ChunkFirstLine(std::int32_t Chunk) const
{
    return Chunk >= 1 && Chunk <= FNoOfFiles ? FChunks[std::size_t(Chunk)].FirstLine : 0;
}
