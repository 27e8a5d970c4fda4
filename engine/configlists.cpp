#include "configlists.h"

#include "engine/idcounters.h"
#include "engine/listfields.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

using listfields::fileExists;
using platform::XmlDocument;
using platform::XmlNode;

TFltFileList FltFileList;
TResultViewerList ResultViewerList;
TDecoderList DecoderList;
TPreprocList PreprocList;
TProfileList ProfileList;
OneBasedArray<TDecoderBtn, DecoderButtonCount> DecoderButtons;
std::int32_t DecoderButtonsShown = 0;

namespace {

TRefreshDecoderMessagesHook refreshHook;

// The built-in "none" entries of the decoder and processor lists name no library.
bool isNoneEntry(std::int32_t Idx, const QString &File)
{
    return Idx == -1 && File.isEmpty();
}

// The file name part of a stored path; paths written on other systems may use "\".
QString fileNameOf(const QString &Path)
{
    return Path.mid(std::max(Path.lastIndexOf(QLatin1Char('/')), Path.lastIndexOf(QLatin1Char('\\'))) + 1);
}

// A library path that loads as it stands: absolute and a regular file. A relative name would be
// taken from the current folder, which is whatever folder the program was started from.
bool libraryFileExists(const QString &Path)
{
    return QDir::isAbsolutePath(Path) && fileExists(Path);
}

template<typename List>
auto writtenFrom(const List &list, std::size_t First)
{
    return list.begin() + std::ptrdiff_t(std::min(First, list.size()));
}

// Walks the entry elements named Name of Root in document order.
template<typename Visit>
void forEachEntry(const XmlNode &Root, const char *Name, Visit visit)
{
    for (XmlNode element = Root.firstChildElement(); element; element = element.nextSiblingElement())
        if (element.hasName(Name))
            visit(element);
}

// Ids read from a file raise the list's counter; entries that had none are numbered after the
// walk, above every id the file holds.
template<typename Entry>
struct PendingIds
{
    std::vector<Entry *> withoutId;

    void read(const XmlNode &Element, Entry &Record, std::int32_t &Counter)
    {
        std::optional<std::int32_t> id;
        if (const auto text = listfields::fieldText(Element, "idx"))
            id = listfields::parseInt(*text);
        if (id) {
            Record.idx = *id;
            RaiseIdCounter(Counter, *id);
        } else {
            withoutId.push_back(&Record);
        }
    }
    void assign(std::int32_t &Counter)
    {
        for (Entry *record : withoutId)
            record->idx = Counter++;
    }
};

} // namespace

QString ResolveListLibrary(const QString &Named, const QStringList &Folders)
{
    if (libraryFileExists(Named))
        return Named;
    const QString name = fileNameOf(Named);
    if (name.isEmpty())
        return Named;
    for (const QString &folder : Folders)
        if (QDir::isAbsolutePath(folder) && fileExists(folder + name))
            return folder + name;
    return Named;
}

bool IsLibraryFile(const QString &Path)
{
    return libraryFileExists(Path);
}

// ---- Result viewer list ----

void InitResultViewerEntry(TResultViewerEntry &Entry)
{
    Entry = TResultViewerEntry();
    Entry.idx = NextResultViewerId();
    Entry.sName = QStringLiteral("ResultViewer_") + QString::number(Entry.idx);
    Entry.sParam = QStringLiteral("<file>");
}

void AddBuiltInResultViewers()
{
    ResultViewerList.clear();
    const auto add = [](const char *Name, const char *Info) {
        auto entry = std::make_unique<TResultViewerEntry>();
        InitResultViewerEntry(*entry);
        entry->sName = QString::fromUtf8(Name);
        entry->sInfo = QString::fromUtf8(Info);
        entry->sFn = entry->sParam = QStringLiteral("n/a");
        ResultViewerList.push_back(std::move(entry));
    };
    add("none", "if no result to show");
    add("Corvana Result-Viewer", "default XML-Viewer for Corvana Decoder-Result output");
}

bool LoadResultViewerList(const QString &FileName)
{
    if (!fileExists(FileName))
        return true;
    const auto parsed = listfields::parseListFile(FileName, "result_viewer");
    if (!parsed)
        return false;
    PendingIds<TResultViewerEntry> ids;
    forEachEntry(parsed->root, "result_viewer_entry", [&](const XmlNode &element) {
        auto entry = std::make_unique<TResultViewerEntry>();
        listfields::readString(element, "sFn", entry->sFn);
        if (entry->sFn.isEmpty())
            return;
        ids.read(element, *entry, ResultViewerIdCounter);
        listfields::readString(element, "sName", entry->sName);
        listfields::readString(element, "sInfo", entry->sInfo);
        listfields::readString(element, "sParam", entry->sParam);
        ResultViewerList.push_back(std::move(entry));
    });
    ids.assign(ResultViewerIdCounter);
    return true;
}

bool SaveResultViewerList(const QString &FileName, QString *Error)
{
    XmlDocument document;
    XmlNode root = document.createRoot("result_viewer");
    for (auto it = writtenFrom(ResultViewerList, BuiltInResultViewerCount); it != ResultViewerList.end(); ++it) {
        const TResultViewerEntry &entry = **it;
        XmlNode element = root.appendElement("result_viewer_entry");
        listfields::writeInt(element, "idx", entry.idx);
        listfields::writeString(element, "sName", entry.sName);
        listfields::writeString(element, "sFn", entry.sFn);
        listfields::writeString(element, "sInfo", entry.sInfo);
        listfields::writeString(element, "sParam", entry.sParam);
    }
    return listfields::saveGuarded(document, FileName, "result_viewer", Error);
}

void FreeResultViewerList()
{
    ResultViewerList.clear();
}

bool IsResultViewerAvailable(const TResultViewerEntry &Entry)
{
    for (std::size_t i = 0; i < std::min(BuiltInResultViewerCount, ResultViewerList.size()); ++i)
        if (ResultViewerList[i].get() == &Entry)
            return true;
    return fileExists(Entry.sFn);
}

// ---- Decoder list ----

TRefreshDecoderMessagesHook SetRefreshDecoderMessagesHook(TRefreshDecoderMessagesHook Hook)
{
    return std::exchange(refreshHook, std::move(Hook));
}

bool RefreshDecoderMessages(TDecoderListEntry &Entry)
{
    if (!refreshHook)
        return false;
    TDecoderMsgList messages;
    if (!refreshHook(Entry, messages))
        return false;
    for (const auto &message : messages)
        message->pDecoder = &Entry;
    Entry.msgList = std::move(messages);
    return true;
}

QString DecoderFileTimeText(const QString &FileName)
{
    if (!libraryFileExists(FileName))
        return {};
    return QFileInfo(FileName).lastModified().toUTC().toString(Qt::ISODateWithMs);
}

void AddNoneDecoderEntry()
{
    DecoderList.clear();
    auto entry = std::make_unique<TDecoderListEntry>();
    entry->idx = -1;
    entry->sName = QStringLiteral("none");
    DecoderList.push_back(std::move(entry));
}

namespace {

// Messages from the first DecoderMessage child on, whatever the names of the elements after it.
void readDecoderMessages(const XmlNode &Element, TDecoderListEntry &Entry)
{
    std::vector<TDecoderMsgEntry *> withoutSid;
    std::int32_t nextSid = 0;
    const XmlNode messages = Element.firstChildElement("DecoderMessages");
    for (XmlNode child = messages.firstChildElement("DecoderMessage"); child; child = child.nextSiblingElement()) {
        auto message = std::make_unique<TDecoderMsgEntry>();
        message->pDecoder = &Entry;
        listfields::readString(child, "sName", message->sName);
        std::optional<std::int32_t> sid;
        if (const auto text = listfields::fieldText(child, "iSid"))
            sid = listfields::parseInt(*text);
        if (sid) {
            message->iSid = *sid;
            RaiseIdCounter(nextSid, *sid);
        } else {
            withoutSid.push_back(message.get());
        }
        Entry.msgList.push_back(std::move(message));
    }
    for (TDecoderMsgEntry *message : withoutSid)
        message->iSid = nextSid++;
}

} // namespace

bool LoadDecoderList(const QString &FileName, const QStringList &DllFolders, QString *Error)
{
    if (!fileExists(FileName))
        return true;
    const auto parsed = listfields::parseListFile(FileName, "decoder_dll");
    if (!parsed)
        return false;
    PendingIds<TDecoderListEntry> ids;
    forEachEntry(parsed->root, "decoder_dll_entry", [&](const XmlNode &element) {
        auto entry = std::make_unique<TDecoderListEntry>();
        listfields::readString(element, "sDllFn", entry->sDllFn);
        if (entry->sDllFn.isEmpty())
            return;
        ids.read(element, *entry, DecoderIdCounter);
        listfields::readString(element, "sName", entry->sName);
        listfields::readString(element, "sParam", entry->sParam);
        listfields::readString(element, "sAddInfo", entry->sAddInfo);
        listfields::readString(element, "dllTime", entry->dllTime);
        readDecoderMessages(element, *entry);
        entry->sDllFn = ResolveListLibrary(entry->sDllFn, DllFolders);
        const QString fileTime = DecoderFileTimeText(entry->sDllFn);
        // The time is stored only once the message types were read from that very file, so a
        // failed read is tried again at the next start.
        if (!fileTime.isEmpty() && fileTime != entry->dllTime && RefreshDecoderMessages(*entry))
            entry->dllTime = fileTime;
        DecoderList.push_back(std::move(entry));
    });
    ids.assign(DecoderIdCounter);
    return SaveDecoderList(FileName, Error);
}

bool SaveDecoderList(const QString &FileName, QString *Error)
{
    XmlDocument document;
    XmlNode root = document.createRoot("decoder_dll");
    for (auto it = writtenFrom(DecoderList, 1); it != DecoderList.end(); ++it) {
        const TDecoderListEntry &entry = **it;
        XmlNode element = root.appendElement("decoder_dll_entry");
        listfields::writeInt(element, "idx", entry.idx);
        listfields::writeString(element, "sName", entry.sName);
        listfields::writeString(element, "sDllFn", entry.sDllFn);
        listfields::writeString(element, "sParam", entry.sParam);
        listfields::writeString(element, "sAddInfo", entry.sAddInfo);
        listfields::writeString(element, "dllTime", entry.dllTime);
        XmlNode messages = element.appendElement("DecoderMessages");
        for (const auto &message : entry.msgList) {
            XmlNode child = messages.appendElement("DecoderMessage");
            listfields::writeString(child, "sName", message->sName);
            listfields::writeInt(child, "iSid", message->iSid);
        }
    }
    return listfields::saveGuarded(document, FileName, "decoder_dll", Error);
}

void FreeDecoderMsgList(TDecoderMsgList &List)
{
    List.clear();
}

void FreeDecoderList()
{
    DecoderList.clear();
}

bool IsDecoderAvailable(const TDecoderListEntry &Entry)
{
    return isNoneEntry(Entry.idx, Entry.sDllFn) || (libraryFileExists(Entry.sDllFn) && !Entry.msgList.empty());
}

TDecoderMsgEntry *FindDecoderMsg(std::int32_t DecoderIdx, std::int32_t Sid)
{
    for (const auto &decoder : DecoderList) {
        if (decoder->idx != DecoderIdx)
            continue;
        if (!IsDecoderAvailable(*decoder))
            return nullptr;
        for (const auto &message : decoder->msgList)
            if (message->iSid == Sid)
                return message.get();
        return nullptr;
    }
    return nullptr;
}

// ---- Pre-processor list ----

void AddNonePreprocEntry()
{
    PreprocList.clear();
    auto entry = std::make_unique<TPreprocEntry>();
    entry->idx = -1;
    entry->sName = QStringLiteral("none");
    PreprocList.push_back(std::move(entry));
}

bool LoadPreprocList(const QString &FileName, const QStringList &DllFolders)
{
    if (!fileExists(FileName))
        return true;
    const auto parsed = listfields::parseListFile(FileName, "preproc_dll");
    if (!parsed)
        return false;
    PendingIds<TPreprocEntry> ids;
    forEachEntry(parsed->root, "preproc_dll_entry", [&](const XmlNode &element) {
        auto entry = std::make_unique<TPreprocEntry>();
        // The written built-in "none" names no library and is dropped here.
        listfields::readString(element, "sDllFn", entry->sDllFn);
        if (entry->sDllFn.isEmpty())
            return;
        ids.read(element, *entry, PreprocIdCounter);
        listfields::readString(element, "sName", entry->sName);
        listfields::readString(element, "sAddInfo", entry->sAddInfo);
        listfields::readString(element, "sParam", entry->sParam);
        listfields::readString(element, "sInitParam", entry->sInitParam);
        entry->sDllFn = ResolveListLibrary(entry->sDllFn, DllFolders);
        PreprocList.push_back(std::move(entry));
    });
    ids.assign(PreprocIdCounter);
    return true;
}

bool SavePreprocList(const QString &FileName, QString *Error)
{
    XmlDocument document;
    XmlNode root = document.createRoot("preproc_dll");
    for (const auto &entry : PreprocList) {
        XmlNode element = root.appendElement("preproc_dll_entry");
        listfields::writeInt(element, "idx", entry->idx);
        listfields::writeString(element, "sName", entry->sName);
        listfields::writeString(element, "sDllFn", entry->sDllFn);
        listfields::writeString(element, "sAddInfo", entry->sAddInfo);
        listfields::writeString(element, "sParam", entry->sParam);
        listfields::writeString(element, "sInitParam", entry->sInitParam);
    }
    return listfields::saveGuarded(document, FileName, "preproc_dll", Error);
}

void FreePreprocList()
{
    PreprocList.clear();
}

bool IsPreprocAvailable(const TPreprocEntry &Entry)
{
    if (Entry.idx == 0)
        return false; // an id that names no usable processor, whatever the entry holds
    return isNoneEntry(Entry.idx, Entry.sDllFn) || libraryFileExists(Entry.sDllFn);
}

bool IsUsableProcessorIdx(std::int32_t Idx)
{
    return Idx != 0 && Idx != -1;
}

TPreprocEntry *FindPreprocEntry(std::int32_t Idx)
{
    for (const auto &entry : PreprocList)
        if (entry->idx == Idx)
            return entry.get();
    return nullptr;
}

TPreprocEntry *FindPreprocById(std::int32_t Idx)
{
    for (const auto &entry : PreprocList)
        if (entry->idx == Idx)
            return IsPreprocAvailable(*entry) ? entry.get() : nullptr;
    return nullptr;
}

std::optional<TProcessorIdChange> MendShippedProcessorIds(const QString &ShippedPreprocFile)
{
    TPreprocEntry *numberedZero = FindPreprocEntry(0);
    if (!numberedZero || !fileExists(ShippedPreprocFile))
        return std::nullopt;
    const auto parsed = listfields::parseListFile(ShippedPreprocFile, "preproc_dll");
    if (!parsed)
        return std::nullopt;
    // Only the shipped entry is taken for the shipped one: same library file name.
    std::optional<std::int32_t> shippedIdx;
    forEachEntry(parsed->root, "preproc_dll_entry", [&](const XmlNode &element) {
        QString library;
        std::int32_t idx = -1;
        listfields::readString(element, "sDllFn", library);
        listfields::readInt(element, "idx", idx);
        if (!shippedIdx && IsUsableProcessorIdx(idx) && !library.isEmpty() &&
            fileNameOf(library) == fileNameOf(numberedZero->sDllFn))
            shippedIdx = idx;
    });
    if (!shippedIdx)
        return std::nullopt;
    const TProcessorIdChange change{0, FindPreprocEntry(*shippedIdx) ? NextPreprocId() : *shippedIdx};
    RaiseIdCounter(PreprocIdCounter, change.To);
    numberedZero->idx = change.To;
    for (const auto &profile : ProfileList) {
        change.Apply(profile->iPreprocIdx);
        change.Apply(profile->iPostprocIdx);
    }
    return change;
}

// ---- Profile list ----

namespace {

// "linePrefix.msgStr_01" and the like: the dots belong to the names.
QByteArray ruleFieldName(const char *Rule, const char *Field)
{
    return QByteArray(Rule) + '.' + Field;
}

QByteArray patternFieldName(const char *Rule, int Row, int Column)
{
    return ruleFieldName(Rule, "msgStr_") + QByteArray::number(Row) + QByteArray::number(Column);
}

void readRule(const XmlNode &Element, const char *Name, TAddLineProc &Rule)
{
    listfields::readBool(Element, ruleFieldName(Name, "bActive").constData(), Rule.bActive);
    listfields::readBool(Element, ruleFieldName(Name, "bChars").constData(), Rule.bChars);
    listfields::readInt(Element, ruleFieldName(Name, "iChars").constData(), Rule.iChars);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            listfields::readString(Element, patternFieldName(Name, row, column).constData(), Rule.msgStr[row][column]);
}

void writeRule(XmlNode &Element, const char *Name, const TAddLineProc &Rule)
{
    listfields::writeBool(Element, ruleFieldName(Name, "bActive").constData(), Rule.bActive);
    listfields::writeBool(Element, ruleFieldName(Name, "bChars").constData(), Rule.bChars);
    listfields::writeInt(Element, ruleFieldName(Name, "iChars").constData(), Rule.iChars);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            listfields::writeString(Element, patternFieldName(Name, row, column).constData(), Rule.msgStr[row][column]);
}

} // namespace

void InitProfileEntry(TProfileEntry &Entry)
{
    Entry = TProfileEntry();
}

void AddNoneProfileEntry()
{
    ProfileList.clear();
    auto entry = std::make_unique<TProfileEntry>();
    InitProfileEntry(*entry);
    entry->sName = QStringLiteral("none");
    ProfileList.push_back(std::move(entry));
}

bool LoadProfileList(const QString &FileName)
{
    if (!fileExists(FileName))
        return true;
    const auto parsed = listfields::parseListFile(FileName, "profile_list");
    if (!parsed)
        return false;
    PendingIds<TProfileEntry> ids;
    forEachEntry(parsed->root, "profile_list_entry", [&](const XmlNode &element) {
        auto entry = std::make_unique<TProfileEntry>();
        InitProfileEntry(*entry);
        ids.read(element, *entry, ProfileIdCounter);
        listfields::readString(element, "sName", entry->sName);
        listfields::readString(element, "sAddInfo", entry->sAddInfo);
        listfields::readInt(element, "iDecoderIdx", entry->iDecoderIdx);
        listfields::readInt(element, "iDecMsgSid", entry->iDecMsgSid);
        listfields::readInt(element, "iPreprocIdx", entry->iPreprocIdx);
        listfields::readInt(element, "iPostprocIdx", entry->iPostprocIdx);
        listfields::readString(element, "sParamPreProc", entry->sParamPreProc);
        listfields::readString(element, "sParamPostProc", entry->sParamPostProc);
        listfields::readString(element, "sParamDecoder", entry->sParamDecoder);
        readRule(element, "linePrefix", entry->linePrefix);
        readRule(element, "lineSuffix", entry->lineSuffix);
        listfields::readInt(element, "idxResultView", entry->idxResultView);
        ProfileList.push_back(std::move(entry));
    });
    ids.assign(ProfileIdCounter);
    return true;
}

bool SaveProfileList(const QString &FileName, QString *Error)
{
    XmlDocument document;
    XmlNode root = document.createRoot("profile_list");
    for (auto it = writtenFrom(ProfileList, 1); it != ProfileList.end(); ++it) {
        const TProfileEntry &entry = **it;
        XmlNode element = root.appendElement("profile_list_entry");
        listfields::writeInt(element, "idx", entry.idx);
        listfields::writeString(element, "sName", entry.sName);
        listfields::writeString(element, "sAddInfo", entry.sAddInfo);
        listfields::writeInt(element, "iDecoderIdx", entry.iDecoderIdx);
        listfields::writeInt(element, "iDecMsgSid", entry.iDecMsgSid);
        listfields::writeInt(element, "iPreprocIdx", entry.iPreprocIdx);
        listfields::writeInt(element, "iPostprocIdx", entry.iPostprocIdx);
        listfields::writeString(element, "sParamPreProc", entry.sParamPreProc);
        listfields::writeString(element, "sParamPostProc", entry.sParamPostProc);
        listfields::writeString(element, "sParamDecoder", entry.sParamDecoder);
        writeRule(element, "linePrefix", entry.linePrefix);
        writeRule(element, "lineSuffix", entry.lineSuffix);
        listfields::writeInt(element, "idxResultView", entry.idxResultView);
    }
    return listfields::saveGuarded(document, FileName, "profile_list", Error);
}

void FreeProfileList()
{
    ProfileList.clear();
}

TProfileEntry *FindProfileById(std::int32_t Idx)
{
    for (const auto &entry : ProfileList)
        if (entry->idx == Idx)
            return entry.get();
    return nullptr;
}

TDecoderMsgEntry *ProfileDecoderMsg(const TProfileEntry &Profile)
{
    return FindDecoderMsg(Profile.iDecoderIdx, Profile.iDecMsgSid);
}

TPreprocEntry *ProfilePreproc(const TProfileEntry &Profile)
{
    return FindPreprocById(Profile.iPreprocIdx);
}

TPreprocEntry *ProfilePostproc(const TProfileEntry &Profile)
{
    return FindPreprocById(Profile.iPostprocIdx);
}

// ---- Decoder buttons ----

void InitDecoderButton(TDecoderBtn &Button)
{
    Button = TDecoderBtn();
}

void InitDecoderButtons()
{
    for (TDecoderBtn &button : DecoderButtons)
        InitDecoderButton(button);
    DecoderButtonsShown = 0;
}

bool LoadDecoderBtnList(const QString &FileName)
{
    for (TDecoderBtn &button : DecoderButtons)
        button.idxDecoder = button.idxProfile = button.iSid = -1;
    DecoderButtonsShown = 0;
    if (!fileExists(FileName))
        return true;
    const auto parsed = listfields::parseListFile(FileName, "decoder_btn");
    if (!parsed)
        return false;
    int k = 1;
    for (XmlNode element = parsed->root.firstChildElement(); element; element = element.nextSiblingElement()) {
        if (element.hasName("decoder_btn_no")) {
            // More buttons than there are would be shown past the end of the five.
            if (const XmlNode content = element.firstChild())
                if (const auto shown = listfields::parseInt(content.value()))
                    DecoderButtonsShown = std::clamp(*shown, 0, DecoderButtonCount);
        } else if (element.hasName("decoder_btn_entry") && k <= DecoderButtonCount) {
            TDecoderBtn &button = DecoderButtons[k++];
            listfields::readInt(element, "idxDecoder", button.idxDecoder);
            listfields::readInt(element, "idxProfile", button.idxProfile);
            listfields::readInt(element, "iSid", button.iSid);
            listfields::readString(element, "sHint", button.sHint);
            listfields::readBool(element, "bDecoder", button.bDecoder);
            listfields::readBool(element, "bActive", button.bActive);
        }
    }
    return true;
}

bool SaveDecoderBtnList(const QString &FileName, QString *Error)
{
    XmlDocument document;
    XmlNode root = document.createRoot("decoder_btn");
    listfields::writeInt(root, "decoder_btn_no", DecoderButtonsShown);
    for (const TDecoderBtn &button : DecoderButtons) {
        XmlNode element = root.appendElement("decoder_btn_entry");
        listfields::writeInt(element, "idxDecoder", button.idxDecoder);
        listfields::writeInt(element, "idxProfile", button.idxProfile);
        listfields::writeInt(element, "iSid", button.iSid);
        listfields::writeString(element, "sHint", button.sHint);
        listfields::writeBool(element, "bDecoder", button.bDecoder);
        listfields::writeBool(element, "bActive", button.bActive);
    }
    return listfields::saveGuarded(document, FileName, "decoder_btn", Error);
}

// ---- Filter file list ----

bool LoadFilterFileList(const QString &FileName, QString *Error)
{
    if (listfields::nothingThere(FileName))
        return true;
    const auto parsed = listfields::parseListFile(FileName, "filter_file", Error);
    if (!parsed)
        return false;
    PendingIds<TFltFileListEntry> ids;
    forEachEntry(parsed->root, "filter_file_entry", [&](const XmlNode &element) {
        auto entry = std::make_unique<TFltFileListEntry>();
        listfields::readString(element, "sName", entry->sName);
        listfields::readString(element, "sFn", entry->sFn);
        listfields::readString(element, "sInfo", entry->sInfo);
        if (entry->sFn.isEmpty())
            return;
        ids.read(element, *entry, FltFileIdCounter);
        FltFileList.push_back(std::move(entry));
    });
    ids.assign(FltFileIdCounter);
    return true;
}

bool SaveFilterFileList(const QString &FileName, QString *Error)
{
    XmlDocument document;
    XmlNode root = document.createRoot("filter_file");
    for (const auto &entry : FltFileList) {
        XmlNode element = root.appendElement("filter_file_entry");
        listfields::writeString(element, "sName", entry->sName);
        listfields::writeString(element, "sFn", entry->sFn);
        listfields::writeString(element, "sInfo", entry->sInfo);
        listfields::writeInt(element, "idx", entry->idx);
    }
    return listfields::saveGuarded(document, FileName, "filter_file", Error);
}

void FreeFilterFileList()
{
    FltFileList.clear();
}

bool IsFilterFileAvailable(const TFltFileListEntry &Entry)
{
    return fileExists(Entry.sFn);
}

TFltFileListEntry *FindFilterFileEntry(const QString &FileName)
{
    for (const auto &entry : FltFileList)
        if (entry->sFn == FileName)
            return entry.get();
    return nullptr;
}

TFltFileListEntry *AddFilterFileEntry(const QString &ConfigFolder, QString *Error)
{
    // A number is taken by creating its file. One whose file exists (made by another instance
    // that shares the folder, or not listed because the list could not be read) is passed over.
    for (;;) {
        const std::int32_t idx = NextFilterFileId();
        const QString fileName = ConfigFolder + QStringLiteral("fltconfig_") + QString::number(idx) + QStringLiteral(".xml");
        bool exists = false;
        if (platform::createNewFile(fileName, &exists, Error))
            return &AddFilterFileEntry(idx, fileName);
        if (!exists || idx == std::numeric_limits<std::int32_t>::max())
            return nullptr;
    }
}

TFltFileListEntry &AddFilterFileEntry(std::int32_t Idx, const QString &FileName)
{
    auto entry = std::make_unique<TFltFileListEntry>();
    entry->idx = Idx;
    entry->sName = QStringLiteral("Flt_Conf_") + QString::number(Idx);
    entry->sFn = FileName;
    FltFileList.push_back(std::move(entry));
    return *FltFileList.back();
}

bool IsOwnFilterConfigFile(const QString &Path, const QString &ConfigFolder)
{
    static const QRegularExpression ownName(QStringLiteral("^fltconfig_[0-9]+\\.xml$"));
    if (Path.isEmpty() || ConfigFolder.isEmpty())
        return false;
    const QFileInfo file(Path);
    if (!ownName.match(file.fileName()).hasMatch())
        return false;
    // Compared as written and resolved, so neither "..", nor a link to a folder elsewhere, nor a
    // link standing in the file's place leads out of the configuration folder.
    const QString folder = QDir::cleanPath(QFileInfo(ConfigFolder).absoluteFilePath());
    if (QDir::cleanPath(file.absolutePath()) != folder)
        return false;
    if (file.isSymLink())
        return false;
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QString realParent = QFileInfo(file.absolutePath()).canonicalFilePath();
    return !realFolder.isEmpty() && realFolder == realParent;
}

bool DeleteFilterFileEntry(const TFltFileListEntry &Entry, const QString &ConfigFolder, QString *Error)
{
    const auto it = std::find_if(FltFileList.begin(), FltFileList.end(),
                                 [&Entry](const auto &listed) { return listed.get() == &Entry; });
    if (it == FltFileList.end())
        return true;
    if (IsOwnFilterConfigFile(Entry.sFn, ConfigFolder) && QFileInfo::exists(Entry.sFn)) {
        QFile file(Entry.sFn);
        if (!file.remove()) {
            if (Error)
                *Error = file.errorString();
            return false;
        }
    }
    FltFileList.erase(it);
    return true;
}
