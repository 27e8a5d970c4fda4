#include "plugins/pluginsetup.h"

#include "engine/idcounters.h"
#include "plugins/XmlDocPool.h"
#include "plugins/decoderbinding.h"
#include "plugins/pluginlibrary.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString fileNameOf(const QString &Path)
{
    return QFileInfo(Path).fileName();
}

bool isFile(const QString &Path)
{
    return !Path.isEmpty() && QFileInfo(Path).isFile();
}

// The two paths name one file of the folder (a symbolic link to it counts as the file).
bool liesIn(const QString &Path, const QString &Folder)
{
    const QString dir = QFileInfo(Path).absoluteDir().canonicalPath();
    return !dir.isEmpty() && dir == QDir(Folder).canonicalPath();
}

template<typename List>
auto findIn(List &Entries, std::int32_t Idx) -> decltype(Entries.front().get())
{
    for (const auto &entry : Entries)
        if (entry->idx == Idx)
            return entry.get();
    return nullptr;
}

template<typename List>
void eraseFrom(List &Entries, std::int32_t Idx)
{
    const auto it = std::find_if(Entries.begin(), Entries.end(), [Idx](const auto &e) { return e->idx == Idx; });
    if (it != Entries.end())
        Entries.erase(it);
}

TSetupResult saved(bool Ok, const QString &File, const QString &Error)
{
    return Ok ? TSetupResult::okay()
              : TSetupResult::error(QStringLiteral("Error"),
                                    QStringLiteral("could not save ") + File + QStringLiteral(":\r\n") + Error);
}

// Copies Source into Folder for an entry of Entries (see PluginCopyTarget): no file that an entry
// uses is replaced, its own included. *Copied tells whether the library is in place.
template<typename List>
QString copyPluginInto(const QString &Source, const QString &Folder, const List &Entries, bool *Copied)
{
    const QString target = PluginCopyTarget(Source, Folder, [&Entries](const QString &Path) {
        return std::any_of(Entries.begin(), Entries.end(), [&](const auto &e) {
            return !e->sDllFn.isEmpty() && QFileInfo(e->sDllFn) == QFileInfo(Path);
        });
    });
    if (QFileInfo(target) == QFileInfo(Source)) {
        *Copied = true;
        return target;
    }
    QDir().mkpath(Folder);
    *Copied = plugins::CopyPluginFile(Source, target);
    return target;
}

} // namespace

QString PluginCopyTarget(const QString &Source, const QString &Folder,
                         const std::function<bool(const QString &Path)> &TakenBy)
{
    if (liesIn(Source, Folder))
        return QDir(Folder).filePath(fileNameOf(Source));
    const QFileInfo source(Source);
    QString target = QDir(Folder).filePath(source.fileName());
    const QString base = source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    for (int n = 2; TakenBy(target); ++n)
        target = QDir(Folder).filePath(QStringLiteral("%1_%2%3").arg(base).arg(n).arg(suffix));
    return target;
}

// ---- Decoders ----

TDecoderListSetup::TDecoderListSetup(QString ListFile, QString DllFolder)
    : m_listFile(std::move(ListFile)), m_dllFolder(std::move(DllFolder))
{
}

QStringList TDecoderListSetup::PreviewMessages(const QString &Path)
{
    QStringList names;
    if (!IsLibraryFile(Path))
        return names;
    TBoundDecoder preview;
    preview.LoadDecoderDll(Path, [](TDecodeNote) {});
    if (preview.IsBound()) {
        TXmlDocPool pool(1);
        TDecoderMsgList messages;
        ParseDecoderMessagesXml(&messages, nullptr, preview, &pool);
        for (const auto &message : messages)
            names << message->sName;
    }
    return names;
}

QString TDecoderListSetup::DefaultName()
{
    return QStringLiteral("decoder_") + QString::number(NextDecoderId());
}

TSetupResult TDecoderListSetup::Add(const TDecoderDraft &Draft, std::int32_t *NewIdx)
{
    bool copied = false;
    const QString target = copyPluginInto(Draft.sDllFn, m_dllFolder, DecoderList, &copied);
    if (!copied)
        return TSetupResult::error(QStringLiteral("Error"), QStringLiteral("copy Decoder-DLL failed"));
    auto entry = std::make_unique<TDecoderListEntry>();
    entry->sName = Draft.sName;
    entry->sDllFn = target;
    entry->sAddInfo = Draft.sAddInfo;
    entry->dllTime = DecoderFileTimeText(target);
    entry->sParam = Draft.sParam;
    entry->idx = NextDecoderId();
    if (NewIdx)
        *NewIdx = entry->idx;
    DecoderList.push_back(std::move(entry));
    RefreshDecoderMessages(*DecoderList.back());
    return save();
}

TSetupResult TDecoderListSetup::Edit(std::int32_t Idx, const TDecoderDraft &Draft, bool *LibraryChanged)
{
    if (LibraryChanged)
        *LibraryChanged = false;
    TDecoderListEntry *entry = FindDecoderEntry(Idx);
    if (!entry || Idx < 0)
        return TSetupResult::silent();
    entry->sName = Draft.sName;
    entry->sAddInfo = Draft.sAddInfo;
    entry->sParam = Draft.sParam;
    TSetupResult result;
    if (Draft.sDllFn != entry->sDllFn) {
        bool copied = false;
        const QString target = copyPluginInto(Draft.sDllFn, m_dllFolder, DecoderList, &copied);
        if (copied) {
            entry->sDllFn = target;
            entry->dllTime = DecoderFileTimeText(target);
            // Holders keep the decoder id and SID and look the message up again by them.
            FreeDecoderMsgList(entry->msgList);
            RefreshDecoderMessages(*entry);
            if (LibraryChanged)
                *LibraryChanged = true;
        } else {
            result = TSetupResult::error(QStringLiteral("Error"), QStringLiteral("copy Decoder-DLL failed"));
        }
    }
    const TSetupResult written = save();
    return result.ok() ? written : result;
}

TSetupResult TDecoderListSetup::DeleteRefusal(std::int32_t Idx) const
{
    if (Idx < 0)
        return TSetupResult::info(QStringLiteral("Item cannot be deleted!"));
    // By id, so that a profile whose decoder library is away for a moment still holds it.
    for (const auto &profile : ProfileList)
        if (profile->idx >= 0 && profile->iDecoderIdx == Idx)
            return TSetupResult::error(QStringLiteral("Corvana64"),
                                       QStringLiteral("Decoder is in use by Decoder-Profile Idx: ") +
                                           QString::number(profile->idx) + QStringLiteral(" and cannot be deleted!"));
    return TSetupResult::okay();
}

TSetupResult TDecoderListSetup::Delete(std::int32_t Idx)
{
    if (const TSetupResult refusal = DeleteRefusal(Idx); !refusal.ok())
        return refusal;
    eraseFrom(DecoderList, Idx);
    return save();
}

TSetupResult TDecoderListSetup::save()
{
    QString error;
    return saved(SaveDecoderList(m_listFile, &error), m_listFile, error);
}

// ---- Data processors ----

TPreprocListSetup::TPreprocListSetup(QString ListFile, QString DllFolder)
    : m_listFile(std::move(ListFile)), m_dllFolder(std::move(DllFolder))
{
}

TSetupResult TPreprocListSetup::CheckDraft(const TPreprocDraft &Draft, bool IsNewEntry) const
{
    const auto refuse = [](const char *Text) {
        return TSetupResult::error(QStringLiteral("Corvana"), QString::fromLatin1(Text));
    };
    if (!IsLibraryFile(Draft.sDllFn))
        return refuse("PreProcessor-DLL not found!");
    if (Draft.sName.isEmpty())
        return refuse("PreProcessor-Name not defined!");
    if (IsNewEntry && std::any_of(PreprocList.begin(), PreprocList.end(),
                                  [&](const auto &e) { return e->sDllFn == Draft.sDllFn; }))
        return refuse("PreProcessor alreay exists!");
    return TSetupResult::okay();
}

TSetupResult TPreprocListSetup::Add(const TPreprocDraft &Draft, std::int32_t *NewIdx)
{
    bool copied = false;
    const QString target = copyPluginInto(Draft.sDllFn, m_dllFolder, PreprocList, &copied);
    if (!copied)
        return TSetupResult::error(QStringLiteral("Error"), QStringLiteral("copy Processor-DLL failed"));
    auto entry = std::make_unique<TPreprocEntry>();
    entry->sName = Draft.sName;
    entry->sDllFn = target;
    entry->sAddInfo = Draft.sAddInfo;
    entry->sParam = Draft.sParam;
    entry->idx = NextPreprocId();
    if (NewIdx)
        *NewIdx = entry->idx;
    PreprocList.push_back(std::move(entry));
    return save();
}

TSetupResult TPreprocListSetup::EditRefusal(std::int32_t Idx) const
{
    if (Idx < 0)
        return TSetupResult::info(QStringLiteral("Item cannot be edited!"));
    return findIn(PreprocList, Idx) ? TSetupResult::okay() : TSetupResult::silent();
}

TSetupResult TPreprocListSetup::Edit(std::int32_t Idx, const TPreprocDraft &Draft)
{
    if (const TSetupResult refusal = EditRefusal(Idx); !refusal.ok())
        return refusal;
    TPreprocEntry *entry = findIn(PreprocList, Idx);
    TSetupResult result;
    if (Draft.sDllFn != entry->sDllFn) {
        bool copied = false;
        const QString target = copyPluginInto(Draft.sDllFn, m_dllFolder, PreprocList, &copied);
        if (copied)
            entry->sDllFn = target;
        else
            result = TSetupResult::error(QStringLiteral("Error"), QStringLiteral("copy Processor-DLL failed"));
    }
    entry->sName = Draft.sName;
    entry->sAddInfo = Draft.sAddInfo;
    entry->sParam = Draft.sParam;
    const TSetupResult written = save();
    return result.ok() ? written : result;
}

TSetupResult TPreprocListSetup::DeleteRefusal(std::int32_t Idx) const
{
    if (Idx < 0 || !findIn(PreprocList, Idx))
        return TSetupResult::silent();
    for (const auto &profile : ProfileList)
        if (profile->idx >= 0 && (profile->iPreprocIdx == Idx || profile->iPostprocIdx == Idx))
            return TSetupResult::error(QStringLiteral("Corvana"),
                                       QStringLiteral("Pre-Processor is in use by profile Idx") +
                                           QString::number(profile->idx) + QStringLiteral(" and cannot be deleted!"));
    return TSetupResult::okay();
}

TSetupResult TPreprocListSetup::Delete(std::int32_t Idx)
{
    if (const TSetupResult refusal = DeleteRefusal(Idx); !refusal.ok())
        return refusal;
    eraseFrom(PreprocList, Idx);
    return save();
}

TSetupResult TPreprocListSetup::save()
{
    QString error;
    return saved(SavePreprocList(m_listFile, &error), m_listFile, error);
}

// ---- Decoder profiles ----

TProfileListSetup::TProfileListSetup(QString ListFile) : m_listFile(std::move(ListFile)) {}

TProfileEntry TProfileListSetup::NewDraft() const
{
    TProfileEntry draft;
    InitProfileEntry(draft);
    draft.idx = ProfileIdCounter;
    draft.sName = QStringLiteral("Decoder_Profile_") + QString::number(ProfileIdCounter);
    return draft;
}

std::int32_t TProfileListSetup::Add(const TProfileEntry &Draft)
{
    auto entry = std::make_unique<TProfileEntry>(Draft);
    entry->idx = NextProfileId();
    ProfileList.push_back(std::move(entry));
    Save();
    return ProfileList.back()->idx;
}

std::int32_t TProfileListSetup::Duplicate(std::int32_t Idx)
{
    const TProfileEntry *source = Idx >= 0 ? findIn(ProfileList, Idx) : nullptr;
    if (!source)
        return -1;
    auto copy = std::make_unique<TProfileEntry>(*source);
    copy->idx = NextProfileId();
    copy->sName = source->sName + QLatin1Char('(') + QString::number(copy->idx) + QLatin1Char(')');
    ProfileList.push_back(std::move(copy));
    Save();
    return ProfileList.back()->idx;
}

bool TProfileListSetup::Edit(std::int32_t Idx, const TProfileEntry &Draft)
{
    TProfileEntry *entry = Idx >= 0 ? findIn(ProfileList, Idx) : nullptr;
    if (!entry)
        return false;
    *entry = Draft;
    entry->idx = Idx;
    Save();
    return true;
}

TSetupResult TProfileListSetup::DeleteRefusal(std::int32_t Idx) const
{
    return Idx < 0 ? TSetupResult::info(QStringLiteral("Item cannot be deleted!")) : TSetupResult::okay();
}

TSetupResult TProfileListSetup::Delete(std::int32_t Idx)
{
    if (const TSetupResult refusal = DeleteRefusal(Idx); !refusal.ok())
        return refusal;
    eraseFrom(ProfileList, Idx);
    return Save();
}

TSetupResult TProfileListSetup::Save()
{
    QString error;
    return saved(SaveProfileList(m_listFile, &error), m_listFile, error);
}

// ---- Result viewers ----

TResultViewerListSetup::TResultViewerListSetup(QString ListFile) : m_listFile(std::move(ListFile)) {}

TSetupResult TResultViewerListSetup::CheckDraft(const TResultViewerDraft &Draft) const
{
    if (!isFile(Draft.sFn))
        return TSetupResult::error(QStringLiteral("Error"), QStringLiteral("Result-Viewer Application not found"));
    return TSetupResult::okay();
}

void TResultViewerListSetup::apply(TResultViewerEntry &Entry, const TResultViewerDraft &Draft) const
{
    Entry.sFn = Draft.sFn;
    Entry.sName = Draft.sName.isEmpty() ? QStringLiteral("ResultViewer_") + QString::number(Entry.idx) : Draft.sName;
    Entry.sParam = Draft.sParam.isEmpty() ? QStringLiteral("<file>") : Draft.sParam;
    Entry.sInfo = Draft.sInfo;
}

TSetupResult TResultViewerListSetup::Add(const TResultViewerDraft &Draft, std::int32_t *NewIdx)
{
    if (const TSetupResult refusal = CheckDraft(Draft); !refusal.ok())
        return refusal;
    auto entry = std::make_unique<TResultViewerEntry>();
    InitResultViewerEntry(*entry);
    apply(*entry, Draft);
    if (NewIdx)
        *NewIdx = entry->idx;
    ResultViewerList.push_back(std::move(entry));
    return save();
}

// The built-in entries are the first of the list, whatever ids they were given.
static bool isBuiltInViewer(std::int32_t Idx)
{
    for (std::size_t k = 0; k < BuiltInResultViewerCount && k < ResultViewerList.size(); ++k)
        if (ResultViewerList[k]->idx == Idx)
            return true;
    return false;
}

bool TResultViewerListSetup::IsEditable(std::int32_t Idx) const
{
    return !isBuiltInViewer(Idx) && findIn(ResultViewerList, Idx);
}

TSetupResult TResultViewerListSetup::Edit(std::int32_t Idx, const TResultViewerDraft &Draft)
{
    if (!IsEditable(Idx))
        return TSetupResult::silent();
    if (const TSetupResult refusal = CheckDraft(Draft); !refusal.ok())
        return refusal;
    apply(*findIn(ResultViewerList, Idx), Draft);
    return save();
}

TSetupResult TResultViewerListSetup::DeleteRefusal(std::int32_t Idx) const
{
    if (isBuiltInViewer(Idx))
        return TSetupResult::info(QStringLiteral("Item cannot be deleted!"));
    return findIn(ResultViewerList, Idx) ? TSetupResult::okay() : TSetupResult::silent();
}

TSetupResult TResultViewerListSetup::Delete(std::int32_t Idx)
{
    if (const TSetupResult refusal = DeleteRefusal(Idx); !refusal.ok())
        return refusal;
    eraseFrom(ResultViewerList, Idx);
    return save();
}

TSetupResult TResultViewerListSetup::save()
{
    QString error;
    return saved(SaveResultViewerList(m_listFile, &error), m_listFile, error);
}

void ValidateDecoderButtonIds()
{
    for (int k = 1; k <= DecoderButtonCount; ++k) {
        TDecoderBtn &button = DecoderButtons[k];
        if (!FindDecoderEntry(button.idxDecoder)) {
            button.idxDecoder = -1;
            button.iSid = -1;
        }
        if (button.idxProfile >= 0 && !FindProfileEntry(button.idxProfile))
            button.idxProfile = -1;
    }
}
