#pragma once
// The line store of the log analyzer: the text of the opened log in chunks of memory-mapped
// files, handing out single lines by number. Chunk 1 maps the opened file where it lies; every
// later chunk (bytes appended to it, or a further file) is copied to "Corvana_<k>" in the
// temporary folder first and mapped from there.
#include "engine/datadefs.h"
#include "platform/mappedtext.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

// One chunk of the store.
struct TSplitArray
{
    std::unique_ptr<platform::MappedTextFile> Map; // empty in slot 0
    std::int64_t FirstLine = 0;                    // global number of the chunk's first line
    std::int64_t LastLine = 0;                     // FirstLine + LineCount - 1
    QString ChunkFileName;                         // the copy in the temporary folder; empty for chunk 1
    std::int64_t LineCount = 0;
    bool Active = false; // the chunk's lines are part of the view
};

// How AddChunk, AddFile or AppendGrowth ended.
struct TChunkAddResult
{
    enum TStatus {
        Added,
        NothingToAdd,  // no bytes: no stream, an empty one, a missing file, no growth, a file that shrank
        GrowthRefused, // a growth of 2 x ChunkSize x 1,000,000 bytes or more; nothing added
        Failed,        // see Error; once the copy had begun, the new chunk counts, with no lines
    };
    TStatus Status = NothingToAdd;
    std::int32_t Lines = 0; // lines added
    QString Error;          // for Failed: what went wrong
    // Shown lines that the new chunk holds again: chunk 1's unfinished last line, now whole.
    // Lines counts them as well; they are no longer in chunk 1.
    std::int32_t ReplacedLines = 0;
};

class TTextList
{
public:
    // Reads the file's size and prepares chunk 1; nothing is mapped until Load. Chunk files go
    // to tempFolder.
    explicit TTextList(const QString &FileName, const QString &tempFolder = TempFolder);
    ~TTextList(); // unmaps every chunk and deletes the chunk files
    TTextList(const TTextList &) = delete;
    TTextList &operator=(const TTextList &) = delete;

    bool Active() const { return FActive; }
    QString FileName() const { return FFileName; }
    std::int32_t NoOfFiles() const { return FNoOfFiles; }
    std::int64_t FileSize() const { return FFileSize; }
    std::uint32_t ChunkSize() const { return FChunkSize; }
    std::int64_t Count() const { return FCount; }
    std::uint32_t LoadTime() const { return FLoadTime; }
    bool Utf8Dec() const { return FUtf8Dec; }
    void SetUtf8Dec(bool on) { FUtf8Dec = on; }
    // Highest chunk number in use; -1 when the file did not exist.
    std::int32_t Chunks() const;
    bool MultiFiles() const { return FMultiFiles; }
    void SetMultiFiles(bool on) { FMultiFiles = on; }

    // Maps the file as chunk 1; always true.
    bool Load();
    // Load in two steps: maps the file as chunk 1 and counts its lines into Count, without
    // indexing them, so that a caller can ask about the count before the index takes memory;
    // then builds the index, calling OnLines as platform::indexCountedLines does, so that per-line
    // data is built in the same parallel pass. Count may then be lower, when bytes vanished.
    void CountLines();
    void IndexLines(const platform::LineSliceSink &OnLines = {});
    // Why chunk 1 got no lines from a file that is not empty (it could not be mapped, or has
    // more lines than a chunk takes); empty otherwise.
    QString LoadError() const { return FLoadError; }

    // Text of one line; empty when the numbers are out of range or the bytes are gone.
    QByteArray GetLine(std::int32_t LineIdx, std::int32_t Chunk) const;
    // The line's bytes as the file holds them, without the conversion to UTF-8.
    QByteArray GetRawLine(std::int32_t LineIdx, std::int32_t Chunk) const;
    // Whether the line holds UpperText, comparing its letters a to z as capitals.
    bool LineContains(const QByteArray &UpperText, std::int32_t LineIdx, std::int32_t Chunk) const;

    // Adds the whole content of a random-access stream, from position 0, as a new chunk.
    TChunkAddResult AddChunk(QIODevice *Stream);
    TChunkAddResult AddFile(const QString &FileName);
    // Adds what was appended to the chunk-1 file since it was loaded; with End >= 0 only the
    // bytes before End (a growth taken in pieces, or up to its last line end). A line cut by the
    // border is never taken in halves: an unfinished last line of chunk 1 comes again whole with
    // the new chunk and leaves chunk 1, and the LF of a CR LF pair whose CR was loaded is skipped.
    TChunkAddResult AppendGrowth(std::int64_t End = -1);
    // Length of chunk 1's last line when it had no line end as it was mapped, and nothing has
    // come after it yet; 0 otherwise. The growth is taken from its start.
    std::int64_t OpenLineBytes() const { return FOpenLineBytes; }
    // Current size of the chunk-1 file; empty when it cannot be opened. Smaller than FileSize
    // means another program truncated or replaced it.
    std::optional<std::int64_t> CurrentFileSize() const;

    // Activates and renumbers all chunks in chunk order, or deactivates them all.
    void SetAllActive(bool Active);
    std::int32_t ActiveLineCount() const;
    bool IsChunkActive(std::int32_t Chunk) const;
    std::int32_t ChunkLineCount(std::int32_t Chunk) const;
    // The mapped file of a chunk, for scans that search its bytes directly; nullptr when the
    // chunk does not exist or nothing is mapped. Its line i is line ChunkFirstLine + i of the store.
    const platform::MappedTextFile *ChunkMap(std::int32_t Chunk) const;
    std::int64_t ChunkFirstLine(std::int32_t Chunk) const;

private:
    // The chunk holding LineIdx and the line's number within it; nullptr when out of range.
    const platform::MappedTextFile *lineMap(std::int32_t LineIdx, std::int32_t Chunk, std::uint32_t &line) const;
    // Copies length bytes of source, from where it stands, into a new chunk.
    TChunkAddResult addChunkFrom(QIODevice &source, std::int64_t length);
    bool hasActiveChunk() const;
    void setChunkOneLines(std::int64_t lines);
    // After a growth chunk was added that begins with chunk 1's unfinished last line.
    void replaceOpenLine(TChunkAddResult &Added);

    QString FTempFolder;
    bool FActive = false;
    QString FFileName;
    std::int32_t FNoOfFiles = 0;
    std::int64_t FFileSize = 0;
    std::uint32_t FChunkSize = 0;
    std::int64_t FCount = 0;
    std::uint32_t FLoadTime = 0;
    std::int64_t FLoadNanos = 0;
    bool FUtf8Dec = false;
    bool FMultiFiles = false;
    QString FLoadError;
    std::int64_t FOpenLineBytes = 0;
    std::vector<TSplitArray> FChunks; // slot 0 stays empty
};
