#pragma once
// The user-maintained configuration lists of the log analyzer and their XML files in the
// configuration folder: records, the global lists that own them, loaders, savers, lookups and
// the init and free routines. Loaders keep what the list holds when the file is missing; savers
// write through a temporary file and a rename and never replace a file that could not be read.
#include "engine/datadefs.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Entries whose file (program, library, configuration) is missing are kept and written back, so
// that a folder that is briefly away never erases them; the choosers and the lookups pass over
// them (the Is...Available helpers). An entry that names no file at all is dropped.
// Records refer to entries of other lists by id and look them up when used, so freeing one
// list's entries leaves no dangling reference in another.

// Where a library named by a list lies. An absolute path whose file is there stays as it is; any
// other name (bare, relative, or an absolute path whose file is gone) is looked for under its file
// name in Folders, in order: the program's plug-in folder for the list, then the configuration
// folder's. The current folder is never asked, so a bare name in a shipped list means "beside the
// program". A name found nowhere comes back unchanged: the entry is kept and written back, and
// refused when it is used.
QString ResolveListLibrary(const QString &Named, const QStringList &Folders);
// Path names a library that can be loaded as it stands: an absolute path of a regular file.
bool IsLibraryFile(const QString &Path);

// ---- Result viewer list ("resultviewer.xml") ----

// One result viewer program; the first two entries of the list are built in and never written.
struct TResultViewerEntry
{
    std::int32_t idx = 0;
    QString sFn;    // the viewer program
    QString sParam; // its parameter line; "<file>" stands for the result file
    QString sInfo;
    QString sName;
};
using TResultViewerList = std::vector<std::unique_ptr<TResultViewerEntry>>;
extern TResultViewerList ResultViewerList;
constexpr std::size_t BuiltInResultViewerCount = 2;

// Clears Entry and gives it the next result viewer id, sName "ResultViewer_"<id> and sParam "<file>".
void InitResultViewerEntry(TResultViewerEntry &Entry);
// Empties the list and appends the built-in entries "none" and "Corvana Result-Viewer".
void AddBuiltInResultViewers();
bool LoadResultViewerList(const QString &FileName);
bool SaveResultViewerList(const QString &FileName, QString *Error = nullptr);
void FreeResultViewerList();
// A built-in entry, or one whose program file exists.
bool IsResultViewerAvailable(const TResultViewerEntry &Entry);

// ---- Decoder list ("decoder.xml") ----

struct TDecoderListEntry;

// One message type of a decoder.
struct TDecoderMsgEntry
{
    QString sName;
    std::int32_t iSid = 0;                // message type id passed to the decoder
    TDecoderListEntry *pDecoder = nullptr; // the decoder whose msgList owns the entry
};
using TDecoderMsgList = std::vector<std::unique_ptr<TDecoderMsgEntry>>;

// One decoder library; entry 0 of the list is the built-in "none" and is never written.
struct TDecoderListEntry
{
    std::int32_t idx = 0;
    QString sName;
    QString sDllFn;
    QString sAddInfo;
    QString dllTime; // the library's modification time when msgList was last read from it
    TDecoderMsgList msgList;
    QString sParam;
};
using TDecoderList = std::vector<std::unique_ptr<TDecoderListEntry>>;
extern TDecoderList DecoderList;

// Fills Messages from the decoder library of Entry (the plug-in side loads it); true on success.
using TRefreshDecoderMessagesHook = std::function<bool(const TDecoderListEntry &Entry, TDecoderMsgList &Messages)>;
// Installs the routine RefreshDecoderMessages calls; returns the one installed before.
TRefreshDecoderMessagesHook SetRefreshDecoderMessagesHook(TRefreshDecoderMessagesHook Hook);
// Reads the message types of Entry's library again. On success they replace msgList (each
// pDecoder set) and true is returned; without a hook, or when it fails, msgList stays as it was.
bool RefreshDecoderMessages(TDecoderListEntry &Entry);
// The modification time of a library file in the form dllTime holds; empty when it is no file.
QString DecoderFileTimeText(const QString &FileName);

// Empties the list and appends the built-in entry "none" (idx -1, no message types).
void AddNoneDecoderEntry();
// Reads FileName, appending. Each sDllFn is placed by ResolveListLibrary in DllFolders (each
// ending with "/"); a library whose file time differs from
// dllTime gets its message types read again (dllTime is updated only when that succeeds). When
// the file was read, the list is written back to it. False when the file exists but could not be
// read, or when writing it back failed (Error then says why).
bool LoadDecoderList(const QString &FileName, const QStringList &DllFolders, QString *Error = nullptr);
bool SaveDecoderList(const QString &FileName, QString *Error = nullptr);
void FreeDecoderMsgList(TDecoderMsgList &List);
void FreeDecoderList();
// A decoder that can decode: its library file exists and it has message types.
bool IsDecoderAvailable(const TDecoderListEntry &Entry);
// The first decoder with idx DecoderIdx, and in its messages the first with iSid Sid; nullptr
// when there is none or the decoder is not available.
TDecoderMsgEntry *FindDecoderMsg(std::int32_t DecoderIdx, std::int32_t Sid);

// ---- Pre-processor list ("preproc.xml"), which serves pre- and post-processors ----

struct TPreprocEntry
{
    std::int32_t idx = 0;
    QString sName;
    QString sDllFn;
    QString sAddInfo;
    QString sParam;
    QString sInitParam;
};
using TPreprocList = std::vector<std::unique_ptr<TPreprocEntry>>;
extern TPreprocList PreprocList;

// Empties the list and appends the built-in entry "none" (idx -1, no library). It is written
// with the list and dropped again when read.
void AddNonePreprocEntry();
// Reads FileName, appending; each sDllFn is placed by ResolveListLibrary in DllFolders. The file
// is not written back.
bool LoadPreprocList(const QString &FileName, const QStringList &DllFolders);
bool SavePreprocList(const QString &FileName, QString *Error = nullptr);
void FreePreprocList();
// The built-in "none", or an entry whose library file exists and whose id is not 0 (an id that
// names no usable processor).
bool IsPreprocAvailable(const TPreprocEntry &Entry);
// The first available entry with that idx; -1 finds the built-in "none".
TPreprocEntry *FindPreprocById(std::int32_t Idx);
// The first entry with that idx, also one whose library is away: what a window remembered, so
// that using it says the library could not be loaded rather than that nothing was chosen.
TPreprocEntry *FindPreprocEntry(std::int32_t Idx);
// The ids 0 and -1 name no usable processor, whatever entry carries them.
bool IsUsableProcessorIdx(std::int32_t Idx);

// ---- Profile list ("decoder_profile.xml") ----

// The prefix or suffix rule of a profile.
struct TAddLineProc
{
    bool bActive = false;
    bool bChars = false; // by a character count, else by the patterns
    std::int32_t iChars = 0;
    QString msgStr[3][3]; // rows 0..2 of up to three patterns each
};

struct TProfileEntry
{
    std::int32_t idx = -1;
    QString sName;
    QString sAddInfo;
    std::int32_t iDecoderIdx = -1; // -1: none
    std::int32_t iDecMsgSid = -1;  // -1: none
    std::int32_t iPreprocIdx = -1; // -1: the built-in "none"
    TAddLineProc linePrefix;
    TAddLineProc lineSuffix;
    std::int32_t idxResultView = 0;
    std::int32_t iPostprocIdx = -1;
    QString sParamPreProc;
    QString sParamPostProc;
    QString sParamDecoder;
};
using TProfileList = std::vector<std::unique_ptr<TProfileEntry>>;
extern TProfileList ProfileList;

// The values of a new profile: ids -1, strings and rules empty, idxResultView 0.
void InitProfileEntry(TProfileEntry &Entry);
// Empties the list and appends the built-in entry "none"; it is never written.
void AddNoneProfileEntry();
// Reads FileName, appending; every profile is kept, also one whose decoder or processors are gone.
bool LoadProfileList(const QString &FileName);
bool SaveProfileList(const QString &FileName, QString *Error = nullptr);
void FreeProfileList();
TProfileEntry *FindProfileById(std::int32_t Idx);
// The profile's references, looked up by its ids; nullptr when the entry is gone or not available.
TDecoderMsgEntry *ProfileDecoderMsg(const TProfileEntry &Profile);
TPreprocEntry *ProfilePreproc(const TProfileEntry &Profile);
TPreprocEntry *ProfilePostproc(const TProfileEntry &Profile);

// ---- Mending ids of an earlier shipped list ----

// One processor id given up for another; references to the old one follow.
struct TProcessorIdChange
{
    std::int32_t From = 0;
    std::int32_t To = 0;
    void Apply(std::int32_t &Reference) const
    {
        if (Reference == From)
            Reference = To;
    }
};
// The shipped processor list once numbered its processor 0, an id that names no usable processor.
// When the processor list (loaded, with the profiles) holds an entry 0 whose library has the file
// name of an entry of ShippedPreprocFile, that entry takes the shipped id (a new one when the id
// is taken) and the profiles referring to 0 follow. The change comes back so the caller saves the
// lists and moves its own references; nothing when there was nothing to mend. A user's own
// entry 0 is left as it is: it names no usable processor.
std::optional<TProcessorIdChange> MendShippedProcessorIds(const QString &ShippedPreprocFile);

// ---- Decoder buttons ("decoderbtn.xml") ----

struct TDecoderBtn
{
    QString sHint;
    bool bDecoder = true; // decodes with idxDecoder and iSid, else with profile idxProfile
    std::int32_t idxDecoder = -1;
    std::int32_t idxProfile = -1;
    std::int32_t iSid = -1;
    bool bActive = false;
    bool bDownSaved = false;   // not stored: the down state while the settings dialog is open
    bool bDownAtStart = false; // not stored: from the settings, pressed at the next update
};
constexpr int DecoderButtonCount = 5;
extern OneBasedArray<TDecoderBtn, DecoderButtonCount> DecoderButtons;
extern std::int32_t DecoderButtonsShown; // buttons 1 to this number are shown, 0..5

// The start values: no hint, decoding by decoder, no ids (-1), inactive, not down.
void InitDecoderButton(TDecoderBtn &Button);
// Gives every button its start values and shows none.
void InitDecoderButtons();
// Reads FileName into the buttons: the number shown (kept within 0..5) and buttons 1 to 5 in
// document order. Before reading, also when the file is missing, the ids of every button become
// -1 and none is shown.
bool LoadDecoderBtnList(const QString &FileName);
bool SaveDecoderBtnList(const QString &FileName, QString *Error = nullptr);

// ---- Filter file list ("fltlist.xml") ----

// One stored filter configuration.
struct TFltFileListEntry
{
    std::int32_t idx = 0;
    QString sName;
    QString sInfo;
    QString sFn; // path of the filter configuration file
};
using TFltFileList = std::vector<std::unique_ptr<TFltFileListEntry>>;
extern TFltFileList FltFileList;

// Reads FileName into FltFileList, appending; false when the file exists but cannot be read (the
// list is then unchanged). Entries whose configuration file is missing are kept, so that they
// are written back; choosers show only those IsFilterFileAvailable accepts. Entries without an
// id get new ones after the whole file is read, so they never take an id the file uses. Error
// says why a file was not read.
bool LoadFilterFileList(const QString &FileName, QString *Error = nullptr);
// Writes FltFileList to FileName; false with Error set when it could not be written.
bool SaveFilterFileList(const QString &FileName, QString *Error = nullptr);
void FreeFilterFileList();

// The entry's configuration file exists.
bool IsFilterFileAvailable(const TFltFileListEntry &Entry);
// The first entry whose sFn is FileName, compared exactly; nullptr when none.
TFltFileListEntry *FindFilterFileEntry(const QString &FileName);
// A new entry with the next filter file id k, named "Flt_Conf_"k, for the file
// ConfigFolder + "fltconfig_"k".xml", appended to FltFileList; the file is created empty. Ids
// whose file exists already are skipped, so a new entry never names another configuration.
// Nothing is added when no file can be created (Error then says why). ConfigFolder ends with "/".
TFltFileListEntry *AddFilterFileEntry(const QString &ConfigFolder, QString *Error = nullptr);
// An entry with id Idx, named "Flt_Conf_"Idx, for FileName as it is, appended to FltFileList.
TFltFileListEntry &AddFilterFileEntry(std::int32_t Idx, const QString &FileName);
// Path names a file "fltconfig_<digits>.xml" directly inside ConfigFolder: the only files a
// delete of a stored configuration may remove (any other path in the list only drops the entry).
bool IsOwnFilterConfigFile(const QString &Path, const QString &ConfigFolder);
// Drops Entry from FltFileList and deletes its file when IsOwnFilterConfigFile accepts it. When
// that file exists but cannot be deleted, the entry stays and false is returned with Error set.
bool DeleteFilterFileEntry(const TFltFileListEntry &Entry, const QString &ConfigFolder, QString *Error = nullptr);
