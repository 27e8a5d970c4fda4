#include "engine/livereload.h"

#include "engine/clTextList.h"
#include "platform/mappedtext.h"

#include <QFile>

#include <vector>

namespace {

constexpr std::int64_t kTailBlockBytes = 64 * 1024;
constexpr std::int64_t kHeadCompareBytes = 4096;
constexpr std::size_t kRecordRoomMinimum = 65536;

// The position after the last CR or LF in [From, To) of the file; -1 when there is none. A CR
// ends its line even without an LF after it: progress lines of terminals end in CR alone.
std::int64_t LastLineEnd(QFile &File, std::int64_t From, std::int64_t To)
{
    QByteArray block;
    for (std::int64_t end = To; end > From;) {
        const std::int64_t start = std::max(From, end - kTailBlockBytes);
        if (!File.seek(start))
            return -1;
        block = File.read(end - start);
        if (block.size() != end - start)
            return -1;
        for (qsizetype i = block.size() - 1; i >= 0; --i)
            if (block[i] == '\n' || block[i] == '\r')
                return start + i + 1;
        end = start;
    }
    return -1;
}

// Whether the file still begins with the bytes chunk 1 mapped: a log rotated away and replaced by
// a new file of the same name has other first bytes, though it may be larger than the old one.
bool SameFileStart(const TTextList &Store, QFile &File)
{
    const platform::MappedTextFile *map = Store.ChunkMap(1);
    if (!map || map->count() == 0)
        return true;
    const std::int64_t length = std::min<std::int64_t>({kHeadCompareBytes, std::int64_t(map->readableSize()),
                                                        File.size()});
    if (length <= 0 || !File.seek(0))
        return true;
    const QByteArray head = File.read(length);
    // From the first mapped byte: line 0 begins after a byte-order mark.
    return head == QByteArrayView(map->end() - map->size(), length);
}

} // namespace

TReloadGrowth TakeGrowth(TTextList &Store)
{
    TReloadGrowth growth;
    growth.FirstNewChunk = Store.NoOfFiles() + 1; // past every chunk, whatever comes of it
    if (Store.MultiFiles()) {
        growth.Status = TReloadGrowth::MultiFile;
        return growth;
    }
    QFile file(Store.FileName());
    if (!file.open(QIODevice::ReadOnly)) {
        growth.Status = TReloadGrowth::Failed;
        growth.Error = file.errorString();
        return growth;
    }
    const std::int64_t size = file.size();
    if (size < Store.FileSize() || !SameFileStart(Store, file)) {
        // The bytes past the new end read as nothing from now on, not as the zeros that the
        // rest of a mapped page shows.
        if (const platform::MappedTextFile *map = Store.ChunkMap(1))
            map->noteReadFault();
        growth.Status = TReloadGrowth::Shrunk;
        return growth;
    }
    const std::int64_t pieceBytes = std::int64_t(Store.ChunkSize()) * 1000000;
    for (std::int64_t loaded = Store.FileSize(); loaded < size; loaded = Store.FileSize()) {
        // An unfinished last line of the first load comes again whole: the piece begins with it,
        // and its bytes hold no line end.
        const std::int64_t windowEnd = std::min(size, loaded - Store.OpenLineBytes() + pieceBytes);
        std::int64_t end = LastLineEnd(file, loaded, windowEnd);
        if (end < 0) {
            if (windowEnd == size)
                break; // the unfinished last line comes with a later reload
            end = windowEnd; // one line longer than a chunk is taken in pieces
        }
        const TChunkAddResult added = Store.AppendGrowth(end);
        if (added.Status == TChunkAddResult::NothingToAdd && Store.FileSize() > loaded)
            continue; // only the LF of a CR LF pair whose CR came before
        if (added.Status != TChunkAddResult::Added) {
            growth.Status = TReloadGrowth::Failed;
            growth.Error = added.Error;
            return growth;
        }
        growth.Lines += added.Lines;
        growth.ReplacedRows += added.ReplacedLines;
        ++growth.Chunks;
        growth.Status = TReloadGrowth::Added;
    }
    return growth;
}

void AppendLineRecords(TStringObjectArray &Records, const TTextList &Store, std::int32_t FirstNewChunk)
{
    std::int64_t before = 0;
    for (std::int32_t chunk = 1; chunk < FirstNewChunk && chunk <= Store.NoOfFiles(); ++chunk)
        if (Store.IsChunkActive(chunk))
            before += Store.ChunkLineCount(chunk);
    // Rows whose line the new chunks hold again get new records; a mark the user set on one of
    // them stays on its row.
    std::vector<std::uint32_t> marks;
    for (std::size_t row = std::size_t(before); row < Records.size(); ++row)
        marks.push_back(Records[row].iShowBits & AreaMarkMaskBit);
    if (!marks.empty())
        Records.resize(std::size_t(before));
    std::int64_t added = 0;
    for (std::int32_t chunk = std::max(FirstNewChunk, 1); chunk <= Store.NoOfFiles(); ++chunk)
        if (Store.IsChunkActive(chunk))
            added += Store.ChunkLineCount(chunk);
    if (added == 0)
        return;
    const std::size_t needed = Records.size() + std::size_t(added);
    if (needed > Records.capacity())
        Records.reserve(std::max(needed, Records.size() + Records.size() / 2 + kRecordRoomMinimum));
    for (std::int32_t chunk = std::max(FirstNewChunk, 1); chunk <= Store.NoOfFiles(); ++chunk) {
        if (!Store.IsChunkActive(chunk))
            continue;
        const std::int32_t lines = Store.ChunkLineCount(chunk);
        for (std::int32_t i = 0; i < lines; ++i) {
            TStringObject record;
            record.iLine = std::int32_t(Records.size());
            record.iChunk = chunk;
            Records.push_back(record);
        }
    }
    for (std::size_t k = 0; k < marks.size() && std::size_t(before) + k < Records.size(); ++k)
        Records[std::size_t(before) + k].iShowBits |= marks[k];
}

void ReserveLineRecordRoom(TStringObjectArray &Records)
{
    const std::size_t room = Records.size() + Records.size() / 2 + kRecordRoomMinimum;
    if (Records.capacity() < room)
        Records.reserve(room);
}

QString GrowthProblemText(const TReloadGrowth &Growth, const QString &FileName)
{
    switch (Growth.Status) {
    case TReloadGrowth::Shrunk:
        return QStringLiteral("%1 was truncated or replaced since it was loaded: open it again to follow it.").arg(FileName);
    case TReloadGrowth::MultiFile:
        return QStringLiteral("A view of several files is not reloaded.");
    case TReloadGrowth::Failed:
        return QStringLiteral("%1 could not be reloaded: %2").arg(FileName, Growth.Error);
    case TReloadGrowth::NoGrowth:
    case TReloadGrowth::Added:
        break;
    }
    return {};
}
