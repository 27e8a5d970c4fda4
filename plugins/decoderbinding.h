#pragma once
// The decoder library bound at a time, the decoding libraries of a profile (decoder, pre- and
// post-processor) and the reading of a decoder's message types. Entries of the lists are found
// by id at each use, never held across calls.
#include "engine/configlists.h"
#include "plugins/decodenotes.h"
#include "plugins/processorslots.h"
#define CORVANA_PLUGIN_HOST
#include "plugins/sdk/corvana_plugin.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class TXmlDocPool;
struct TDecodeRequest;

// The one decoder library bound in an instance, with its entry points. Decoders live in a folder
// that the set-up and other instances write to, so the bound module is a private copy in the
// instance's own folder: a new build written over the shared file, or renamed onto it, never
// reaches a loaded module. The next bind of that path notices the change and binds the new file.
class TBoundDecoder
{
public:
    // Without a copy folder the library is loaded where it lies (a short look at a file just
    // chosen). CopyFolder ends with "/".
    explicit TBoundDecoder(QString CopyFolder = {});

    // Binds the library at Path; nothing when that very file is bound already (exact text
    // comparison, and the file unchanged since). A missing file leaves nothing bound silently; a
    // name that is not an absolute path, a file that cannot be copied or loaded, or one that lacks
    // StartDataProcessorMsg leaves nothing bound and notes TDecodeNote::InterfaceError.
    void LoadDecoderDll(const QString &Path, const TDecodeNotifier &Notify);
    // Frees the module; the path stays, so binding it again loads it anew.
    void Unload();
    // Forgets the path as well.
    void Clear();

    bool IsBound() const { return m_module != nullptr; }
    // The library file the path names is there (for a bound module, seen there within 50 ms).
    bool FileExists() const;
    const QString &Path() const { return m_path; }

    StartDataProcessorMsg_t StartDataProcessorMsg = nullptr;
    GetDecoderMessages_t GetDecoderMessages = nullptr;
    GetDataProcessorID_t GetDataProcessorID = nullptr;
    GetDataProcessorDescription_t GetDataProcessorDescription = nullptr;

private:
    // The file to load for Path in the state Stamp: Path itself, or its private copy, made anew
    // unless the copy was made from that very state; empty when copying failed.
    QString loadableFile(const QString &Path, const plugins::PluginFileStamp &Stamp, QString *Error);

    std::unique_ptr<plugins::PluginModule> m_module;
    QString m_path;
    std::optional<plugins::PluginFileStamp> m_boundStamp; // of the file at m_path when it was bound
    QString m_copyFolder;
    QString m_copiedPath; // the library the copy in m_copyFolder was made from, and in which state
    plugins::PluginFileStamp m_copiedStamp;
    mutable std::chrono::steady_clock::time_point m_seenUntil{}; // see FileExists
};

// Reads the message types of the bound decoder into List (emptied by the caller), each with
// Owner; a decoder that gives none gets the one type "default_msg" with SID 0.
void ParseDecoderMessagesXml(TDecoderMsgList *List, TDecoderListEntry *Owner, const TBoundDecoder &Decoder,
                             TXmlDocPool *Pool);

TDecoderListEntry *FindDecoderEntry(std::int32_t Idx);
// -1 gives nothing without a search.
TProfileEntry *FindProfileEntry(std::int32_t Idx);
TResultViewerEntry *FindResultViewerEntry(std::int32_t Idx);

// What an instance decodes with: the bound decoder and the profile's two processor slots, whose
// copies live in the instance's profile processor folder.
class TDecoderLibraries
{
public:
    // The decoder's private copy lies in ProfileProcFolder too.
    TDecoderLibraries(QString ProfileProcFolder, TXmlDocPool *Pool, TDecodeNotifier Notify);

    TBoundDecoder Decoder;
    TProcessorSlot PreProcessor;
    TProcessorSlot PostProcessor;

    void LoadDecoderDllOfEntry(const TDecoderListEntry *Entry);
    // The first decoder entry with Idx, bound; nothing when there is none.
    TDecoderListEntry *LoadDecoderByIdx(std::int32_t Idx);
    // The first decoder entry whose library path is the bound path; nothing when that file is gone.
    TDecoderListEntry *FindDecoderEntryByDll() const;
    // Binds Entry's decoder and reads its message types into Messages (emptied by the caller).
    // False when no decoder could be bound, so that the caller keeps what it had.
    bool RefreshDecoderMessages(const TDecoderListEntry &Entry, bool ByIdx, TDecoderMsgList &Messages);
    // Frees the decoder and both processor modules.
    void UnloadDecodeLibraries();
    void LoadProfileLibraries(std::int32_t ProfileIdx);
    // Loads what Request needs; a profile request takes the profile's decoder, SID and viewer.
    void PrepareDecodeLibraries(TDecodeRequest &Request);

    TXmlDocPool *Pool() const { return m_pool; }
    const TDecodeNotifier &Notify() const { return m_notify; }
    // Called whenever the profile libraries are reloaded (the decoder lamp goes grey).
    std::function<void()> OnLibrariesReset;

private:
    QString m_profileProcFolder;
    TXmlDocPool *m_pool;
    TDecodeNotifier m_notify;
};

// Makes the configuration list loader read message types through Libraries for the life of the
// object; the routine installed before comes back when it goes. A routine left installed after
// its object went (objects that end out of order) reads nothing instead of reaching freed memory.
class TDecoderMessageRefresh
{
public:
    explicit TDecoderMessageRefresh(TDecoderLibraries &Libraries);
    ~TDecoderMessageRefresh();
    TDecoderMessageRefresh(const TDecoderMessageRefresh &) = delete;
    TDecoderMessageRefresh &operator=(const TDecoderMessageRefresh &) = delete;

private:
    std::shared_ptr<TDecoderLibraries *> m_target;
    TRefreshDecoderMessagesHook m_previous;
};
