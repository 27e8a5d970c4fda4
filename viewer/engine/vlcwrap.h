#pragma once
// The media library wrapper: one libvlc instance, one media and one player, the instance's
// option list, and the operations the audio/video view calls. Linked directly to libvlc.
#include <QString>
#include <QStringList>

#include <cstdint>

struct libvlc_instance_t;
struct libvlc_media_t;
struct libvlc_media_player_t;

namespace pagelyn {

// Player states as the library reports them; StateError also stands for "no ready player".
enum TMediaState : int { StatePlaying = 3, StatePaused = 4, StateStopped = 5, StateEnded = 6, StateError = 7 };

// What the audio/video view needs of a player; the real one is TVLCLibPlugin.
class MediaPlayerWrapper
{
public:
    virtual ~MediaPlayerWrapper() = default;
    virtual void SetAudio(bool On) = 0;
    virtual void SetLocation(const QString &Location) = 0;
    virtual void SetWindow(std::uintptr_t Window) = 0;
    virtual bool StartLibVlc() = 0;
    virtual bool IsReady() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void Rewind() = 0;
    virtual int GetState() const = 0;
    virtual std::int64_t GetLength() const = 0;
    virtual std::int64_t GetTime() const = 0;
    // Why the last start failed, in the viewer's words; empty after a good start.
    virtual QString StartError() const = 0;
};

struct VlcCaching
{
    std::int32_t fileCaching = 5000;
    std::int32_t networkCaching = 500;
    bool networkUsesFileCaching = false;
};

// The instance's option list in its fixed order. LibraryFolder ends with "/".
QStringList BuildLibVlcOptions(const QString &LibraryFolder, const QString &Location, const VlcCaching &Caching);

// The location handed to the library for a local file: a proper file URL, escaped.
QString MediaLocationOfFile(const QString &Path);

class TVLCLibPlugin : public MediaPlayerWrapper
{
public:
    TVLCLibPlugin();
    ~TVLCLibPlugin() override;
    TVLCLibPlugin(const TVLCLibPlugin &) = delete;
    TVLCLibPlugin &operator=(const TVLCLibPlugin &) = delete;

    void SetAudio(bool On) override { FAudio = On; }
    void SetLocation(const QString &Location) override;
    void SetWindow(std::uintptr_t Window) override;
    bool StartLibVlc() override;
    bool IsReady() const override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void Rewind() override;
    int GetState() const override;
    std::int64_t GetLength() const override;
    std::int64_t GetTime() const override;
    QString StartError() const override { return FStartError; }
    void ReleaseAll();

    QString Location() const { return FLocation; }
    bool Started() const { return FStarted; }
    VlcCaching &Caching() { return FCaching; }
    // Options added after the fixed list (output modules for headless runs and tests).
    void SetExtraOptions(const QStringList &Options) { FExtra = Options; }
    // Options that the installed library refused and that are left out from
    // then on: a missing plug-in's option must not keep playback from starting.
    const QStringList &DroppedOptions() const { return FDropped; }
    // Options already known to be refused, learned by an earlier wrapper.
    void SetDroppedOptions(const QStringList &Options) { FDropped = Options; }

private:
    void OpenMedia();
    static libvlc_instance_t *NewInstance(const QStringList &Options);

    libvlc_instance_t *FInstance = nullptr;
    libvlc_media_t *FMedia = nullptr;
    libvlc_media_player_t *FPlayer = nullptr;
    QString FLocation;
    bool FAudio = false;
    VlcCaching FCaching;
    bool FStarted = false;
    std::uintptr_t FWindow = 0;
    QStringList FExtra;
    QStringList FDropped;
    QString FStartError;
};

} // namespace pagelyn
