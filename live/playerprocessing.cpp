#include "live/playerprocessing.h"

#include "engine/configlists.h"
#include "plugins/decoderbinding.h"
#include "plugins/decoderequest.h"
#include "plugins/msgpreparation.h"

#include <QFileInfo>

#include <utility>

namespace {

// The time-stamp processor's copy has a name of its own, so that one library chosen for both
// gives two module instances instead of one file loaded twice.
const char *const kFormatPrefix = "";
const char *const kTimePrefix = "time_";

} // namespace

PluginPlayerProcessor::PluginPlayerProcessor(const PlayerSelections &selections, QString folder,
                                             TDecoderLibraries *decoding, std::function<void(const QString &)> log)
    : m_selections(selections), m_folder(std::move(folder)), m_decoding(decoding), m_log(std::move(log))
{
}

void PluginPlayerProcessor::load(Kept &kept, std::int32_t chosenIdx, const Texts &texts)
{
    if (kept.slot.HoldsModule()) {
        m_log(QStringLiteral("PreProcessor unloaded"));
        UnloadProcessorDll(kept.slot);
    }
    const TPreprocEntry *entry = FindPreprocEntry(chosenIdx);
    kept.idx.reset();
    if (chosenIdx == 0) {
        // An entry numbered 0 is no usable processor; lines would go out unprocessed unseen.
        m_log(QLatin1String(texts.unusable));
        return;
    }
    if (!entry || !IsUsableProcessorIdx(entry->idx))
        return;
    kept.idx = entry->idx;
    const QString target = m_folder + QLatin1String(texts.copyPrefix) + QFileInfo(entry->sDllFn).fileName();
    if (!CopyProcessorDll(entry->sDllFn, target)) {
        m_log(QLatin1String(texts.copyFailed));
        return;
    }
    kept.slot.Set(LoadPreProcessorDll(target));
    m_log(QLatin1String(kept.slot.HoldsModule() ? texts.loaded : texts.loadFailed));
}

void PluginPlayerProcessor::loadFormatProcessor()
{
    load(m_format, m_selections.ProcIdx,
         {"copy PreProcessor failed", "PreProcessor loaded", "load PreProcessor failed", "no usable PreProcessor",
          kFormatPrefix});
}

void PluginPlayerProcessor::loadTimeProcessor()
{
    load(m_time, m_selections.FreqIdx,
         {"copy PreProcessor-Freq failed", "PreProcessor-Freq loaded", "load PreProcessor-Freq failed",
          "no usable PreProcessor-Freq", kTimePrefix});
}

void PluginPlayerProcessor::freeProcessorLibs()
{
    UnloadProcessorDll(m_format.slot);
    UnloadProcessorDll(m_time.slot);
}

std::optional<QByteArray> PluginPlayerProcessor::process(const QByteArray &line, std::uint8_t msgProc)
{
    switch (msgProc) {
    case 1:
        if (!m_format.idx)
            return line;
        if (!m_format.slot.HoldsModule())
            loadFormatProcessor();
        return m_format.slot.HoldsModule() ? RunPreProcessor(line, {}, m_format.slot) : line;
    case 2: {
        const TProfileEntry *profile = FindProfileEntry(m_selections.ProfileIdx);
        if (!profile || !m_decoding)
            return std::nullopt;
        const std::int32_t idx = profile->idx, sid = profile->iDecMsgSid;
        m_decoding->LoadProfileLibraries(idx);
        const QByteArray message = PrepareDecoderMessage(line, idx, m_decoding->PreProcessor, m_decoding->Notify());
        return DecodeMessage(*m_decoding, sid, message, line, idx);
    }
    case 3: {
        if (m_selections.DecoderIdx == -1 || m_selections.DecoderSid == -1 || !m_decoding)
            return std::nullopt;
        if (const TDecoderListEntry *decoder = FindDecoderEntry(m_selections.DecoderIdx))
            m_decoding->LoadDecoderDllOfEntry(decoder);
        return DecodeMessage(*m_decoding, m_selections.DecoderSid, line, {}, -1);
    }
    default:
        return line;
    }
}

std::optional<QByteArray> PluginPlayerProcessor::timeStamp(const QByteArray &line)
{
    if (!m_time.idx)
        return std::nullopt;
    if (!m_time.slot.HoldsModule())
        loadTimeProcessor();
    return m_time.slot.HoldsModule() ? RunPreProcessor(line, {}, m_time.slot) : line;
}
