#pragma once
// The player's processing of a line through the plug-in road: raw, by its own copy of a format
// data processor, by a decoder profile, or decoded; and the reading of a line's time stamp by
// its own copy of a time-stamp processor.
#include "live/playerengine.h"
#include "plugins/processorslots.h"

#include <functional>
#include <optional>

class TDecoderLibraries;

// The chosen entries (what the settings dialog's selectors hold); -1 where nothing is chosen.
struct PlayerSelections
{
    std::int32_t ProcIdx = -1, ProfileIdx = -1, DecoderIdx = -1, DecoderSid = -1, FreqIdx = -1;
    static PlayerSelections FromSettings(const TPlayerSettings &s)
    {
        return {s.ProcIdx, s.ProfileIdx, s.DecoderIdx, s.DecoderSid, s.FreqIdx};
    }
    void StoreInto(TPlayerSettings &s) const
    {
        s.ProcIdx = ProcIdx;
        s.ProfileIdx = ProfileIdx;
        s.DecoderIdx = DecoderIdx;
        s.DecoderSid = DecoderSid;
        s.FreqIdx = FreqIdx;
    }
    bool operator==(const PlayerSelections &) const = default;
};

class PluginPlayerProcessor : public PlayerProcessor
{
public:
    // Folder: the instance's player processor folder, ending with "/". Decoding runs through the
    // program's decoding libraries; without them the profile and decoder modes send nothing.
    PluginPlayerProcessor(const PlayerSelections &selections, QString folder, TDecoderLibraries *decoding,
                          std::function<void(const QString &)> log);

    std::optional<QByteArray> process(const QByteArray &line, std::uint8_t msgProc) override;
    std::optional<QByteArray> timeStamp(const QByteArray &line) override;
    void loadFormatProcessor() override;
    void loadTimeProcessor() override;
    void freeProcessorLibs() override;

    bool FormatLoaded() const { return m_format.slot.HoldsModule(); }
    bool TimeLoaded() const { return m_time.slot.HoldsModule(); }

private:
    struct Kept
    {
        std::optional<std::int32_t> idx; // the entry kept at the last load
        TProcessorSlot slot;
    };
    struct Texts
    {
        const char *copyFailed, *loaded, *loadFailed, *unusable, *copyPrefix;
    };
    void load(Kept &kept, std::int32_t chosenIdx, const Texts &texts);

    const PlayerSelections &m_selections;
    QString m_folder;
    TDecoderLibraries *m_decoding;
    std::function<void(const QString &)> m_log;
    Kept m_format, m_time;
};
