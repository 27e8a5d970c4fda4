#include "plugins/decoderbinding.h"

#include "plugins/XmlDocPool.h"
#include "plugins/decoderequest.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The text without the characters 0 to 32 at both ends.
QString trimmedControls(const QString &Text)
{
    qsizetype begin = 0, end = Text.size();
    while (begin < end && Text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && Text.at(end - 1).unicode() <= 32)
        --end;
    return Text.mid(begin, end - begin);
}

QByteArray fetchMessageListXml(const TBoundDecoder &Decoder)
{
    if (!Decoder.GetDecoderMessages)
        return {};
    char *buffer = nullptr;
    std::int32_t length = 0;
    Decoder.GetDecoderMessages(&buffer, &length);
    return plugins::UpToFirstNul(plugins::TakePluginBuffer(buffer, length));
}

void readMessageList(const platform::XmlDocument &Document, TDecoderMsgList &List, TDecoderListEntry *Owner)
{
    const platform::XmlNode root = Document.documentElement();
    if (!root.hasName("PROTOCOL_MESSAGES"))
        return;
    for (platform::XmlNode item = root.firstChildElement("PROTOCOL_MESSAGE"); item;
         item = item.nextSiblingElement("PROTOCOL_MESSAGE")) {
        auto message = std::make_unique<TDecoderMsgEntry>();
        if (const platform::XmlNode name = item.firstChildElement("NAME").firstChild())
            message->sName = trimmedControls(name.value());
        if (const platform::XmlNode sid = item.firstChildElement("SID").firstChild()) {
            bool ok = false;
            const std::int32_t value = trimmedControls(sid.value()).toInt(&ok, 10);
            // A SID that is no decimal number stays 0, a type every decoder has.
            if (ok)
                message->iSid = value;
        }
        message->pDecoder = Owner;
        List.push_back(std::move(message));
    }
}

} // namespace

// ---- TBoundDecoder ----

TBoundDecoder::TBoundDecoder(QString CopyFolder) : m_copyFolder(std::move(CopyFolder)) {}

void TBoundDecoder::LoadDecoderDll(const QString &Path, const TDecodeNotifier &Notify)
{
    const std::optional<plugins::PluginFileStamp> stamp = plugins::StampOfPluginFile(Path);
    if (m_module && Path == m_path && stamp == m_boundStamp)
        return;
    Unload();
    const auto refuse = [&](const QString &Error) {
        m_path.clear();
        qCWarning(lcPlugins) << "decoder library not loaded:" << Error;
        if (Notify)
            Notify(TDecodeNote::InterfaceError);
    };
    // A bare or relative name would be looked up in the current folder.
    if (!Path.isEmpty() && !QDir::isAbsolutePath(Path))
        return refuse(QStringLiteral("not an absolute path: \"%1\"").arg(Path));
    if (!stamp) {
        m_path.clear();
        if (!Path.isEmpty())
            qCWarning(lcPlugins) << "decoder library missing:" << Path;
        return;
    }
    QString error;
    const QString file = loadableFile(Path, *stamp, &error);
    auto module = file.isEmpty() ? nullptr : plugins::PluginModule::open(file, &error);
    if (module && !module->symbol("StartDataProcessorMsg")) {
        error = QStringLiteral("no StartDataProcessorMsg in %1").arg(Path);
        module.reset();
    }
    if (!module)
        return refuse(error);
    StartDataProcessorMsg = module->resolve<StartDataProcessorMsg_t>("StartDataProcessorMsg");
    GetDecoderMessages = module->resolve<GetDecoderMessages_t>("GetDecoderMessages");
    GetDataProcessorID = module->resolve<GetDataProcessorID_t>("GetDataProcessorID");
    GetDataProcessorDescription = module->resolve<GetDataProcessorDescription_t>("GetDataProcessorDescription");
    m_module = std::move(module);
    m_path = Path;
    m_boundStamp = stamp;
}

QString TBoundDecoder::loadableFile(const QString &Path, const plugins::PluginFileStamp &Stamp, QString *Error)
{
    if (m_copyFolder.isEmpty())
        return Path;
    const QString copy = m_copyFolder + QStringLiteral("decoder_") + QFileInfo(Path).fileName();
    // Profiles unload their libraries before every decode; an unchanged library keeps its copy.
    if (Path == m_copiedPath && Stamp == m_copiedStamp && QFileInfo(copy).isFile())
        return copy;
    m_copiedPath.clear();
    // The module of this binding was freed before, so its copy may be replaced.
    if (!plugins::CopyPluginFile(Path, copy, Error))
        return {};
    m_copiedPath = Path;
    m_copiedStamp = Stamp;
    return copy;
}

bool TBoundDecoder::FileExists() const
{
    // A file seen in place counts as in place for the next 50 ms, so a run of decodes does not
    // ask the file system once per line.
    const auto now = std::chrono::steady_clock::now();
    if (m_module && now < m_seenUntil)
        return true;
    if (!QFileInfo(m_path).isFile())
        return false;
    m_seenUntil = now + std::chrono::milliseconds(50);
    return true;
}

void TBoundDecoder::Unload()
{
    StartDataProcessorMsg = nullptr;
    GetDecoderMessages = nullptr;
    GetDataProcessorID = nullptr;
    GetDataProcessorDescription = nullptr;
    m_module.reset();
    m_boundStamp.reset();
    m_seenUntil = {};
}

void TBoundDecoder::Clear()
{
    Unload();
    m_path.clear();
}

// ---- Message list ----

void ParseDecoderMessagesXml(TDecoderMsgList *List, TDecoderListEntry *Owner, const TBoundDecoder &Decoder,
                             TXmlDocPool *Pool)
{
    if (!List)
        return;
    const QByteArray xml = fetchMessageListXml(Decoder);
    if (!xml.isEmpty()) {
        TPooledXmlDoc pooled(Pool);
        // A text that is not well-formed gives no entries.
        if (auto parsed = platform::XmlDocument::parseBytes(xml)) {
            if (pooled.get()) {
                *pooled.get() = std::move(*parsed);
                readMessageList(*pooled.get(), *List, Owner);
            } else {
                readMessageList(*parsed, *List, Owner);
            }
        }
    }
    if (List->empty()) {
        auto message = std::make_unique<TDecoderMsgEntry>();
        message->sName = QStringLiteral("default_msg");
        message->iSid = 0;
        message->pDecoder = Owner;
        List->push_back(std::move(message));
    }
}

// ---- Look-ups ----

TDecoderListEntry *FindDecoderEntry(std::int32_t Idx)
{
    for (const auto &entry : DecoderList)
        if (entry->idx == Idx)
            return entry.get();
    return nullptr;
}

TProfileEntry *FindProfileEntry(std::int32_t Idx)
{
    if (Idx == -1)
        return nullptr;
    return FindProfileById(Idx);
}

TResultViewerEntry *FindResultViewerEntry(std::int32_t Idx)
{
    for (const auto &entry : ResultViewerList)
        if (entry->idx == Idx)
            return entry.get();
    return nullptr;
}

// ---- TDecoderLibraries ----

TDecoderLibraries::TDecoderLibraries(QString ProfileProcFolder, TXmlDocPool *Pool, TDecodeNotifier Notify)
    : Decoder(ProfileProcFolder), m_profileProcFolder(std::move(ProfileProcFolder)), m_pool(Pool),
      m_notify(std::move(Notify))
{
}

void TDecoderLibraries::LoadDecoderDllOfEntry(const TDecoderListEntry *Entry)
{
    if (Entry)
        Decoder.LoadDecoderDll(Entry->sDllFn, m_notify);
}

TDecoderListEntry *TDecoderLibraries::LoadDecoderByIdx(std::int32_t Idx)
{
    TDecoderListEntry *entry = FindDecoderEntry(Idx);
    LoadDecoderDllOfEntry(entry);
    return entry;
}

TDecoderListEntry *TDecoderLibraries::FindDecoderEntryByDll() const
{
    if (!Decoder.FileExists())
        return nullptr;
    for (const auto &entry : DecoderList)
        if (entry->sDllFn == Decoder.Path())
            return entry.get();
    return nullptr;
}

bool TDecoderLibraries::RefreshDecoderMessages(const TDecoderListEntry &Entry, bool ByIdx, TDecoderMsgList &Messages)
{
    if (ByIdx)
        LoadDecoderByIdx(Entry.idx);
    else
        LoadDecoderDllOfEntry(&Entry);
    if (!Decoder.IsBound() || Decoder.Path() != Entry.sDllFn)
        return false;
    ParseDecoderMessagesXml(&Messages, nullptr, Decoder, m_pool);
    return true;
}

void TDecoderLibraries::UnloadDecodeLibraries()
{
    Decoder.Unload();
    UnloadProcessorDll(PreProcessor);
    UnloadProcessorDll(PostProcessor);
}

void TDecoderLibraries::LoadProfileLibraries(std::int32_t ProfileIdx)
{
    UnloadDecodeLibraries();
    if (OnLibrariesReset)
        OnLibrariesReset();
    if (ProfileIdx == -1)
        return;
    const TProfileEntry *profile = FindProfileEntry(ProfileIdx);
    if (!profile)
        return;
    LoadDecoderByIdx(profile->iDecoderIdx);
    LoadPreProcessor(PreProcessor, profile->iPreprocIdx, m_profileProcFolder);
    LoadPostProcessor(PostProcessor, profile->iPostprocIdx, m_profileProcFolder);
}

void TDecoderLibraries::PrepareDecodeLibraries(TDecodeRequest &Request)
{
    if (!Request.UseProfile) {
        LoadDecoderByIdx(Request.DecoderIdx);
        return;
    }
    const TProfileEntry *profile = FindProfileEntry(Request.ProfileIdx);
    if (!profile)
        return;
    LoadProfileLibraries(profile->idx);
    Request.DecoderIdx = profile->iDecoderIdx;
    Request.MsgSid = profile->iDecMsgSid;
    Request.ResultViewerIdx = profile->idxResultView;
}

// ---- The list loader's refresh ----

TDecoderMessageRefresh::TDecoderMessageRefresh(TDecoderLibraries &Libraries)
    : m_target(std::make_shared<TDecoderLibraries *>(&Libraries))
{
    m_previous = SetRefreshDecoderMessagesHook(
        [target = m_target](const TDecoderListEntry &Entry, TDecoderMsgList &Messages) {
            return *target && (*target)->RefreshDecoderMessages(Entry, false, Messages);
        });
}

TDecoderMessageRefresh::~TDecoderMessageRefresh()
{
    *m_target = nullptr;
    SetRefreshDecoderMessagesHook(std::move(m_previous));
}
