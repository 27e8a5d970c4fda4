#include "viewer/engine/vlcwrap.h"

#include <QCoreApplication>
#include <QUrl>

#include <vlc/vlc.h>

#include <vector>

namespace pagelyn {

namespace {

bool isUdpLocation(const QString &Location)
{
    return Location.contains(QLatin1String("udp://"), Qt::CaseInsensitive);
}

} // namespace

QStringList BuildLibVlcOptions(const QString &LibraryFolder, const QString &Location, const VlcCaching &Caching)
{
    const std::int32_t network = isUdpLocation(Location)
                                     ? (Caching.networkUsesFileCaching ? Caching.fileCaching : Caching.networkCaching)
                                     : Caching.fileCaching;
    return {
        QStringLiteral("--plugin-path=") + LibraryFolder,
        QStringLiteral("--ignore-config"),
        QStringLiteral("--no-video-title-show"),
        QStringLiteral("--no-overlay"),
        QStringLiteral("--no-snapshot-preview"),
        QStringLiteral("--no-autoscale"),
        QStringLiteral("--file-caching=%1").arg(Caching.fileCaching),
        QStringLiteral("--network-caching=%1").arg(network),
        QStringLiteral("--clock-synchro=-1"),
        QStringLiteral("--sout-x264-preset=ultrafast"),
    };
}

QString MediaLocationOfFile(const QString &Path)
{
    return QUrl::fromLocalFile(Path).toString(QUrl::FullyEncoded);
}

TVLCLibPlugin::TVLCLibPlugin() = default;

TVLCLibPlugin::~TVLCLibPlugin()
{
    Stop();
    ReleaseAll();
}

void TVLCLibPlugin::SetLocation(const QString &Location)
{
    if (Location != FLocation)
        FLocation = Location;
}

void TVLCLibPlugin::SetWindow(std::uintptr_t Window)
{
    if (Window != FWindow)
        FWindow = Window;
}

libvlc_instance_t *TVLCLibPlugin::NewInstance(const QStringList &Options)
{
    std::vector<QByteArray> bytes;
    bytes.reserve(size_t(Options.size()));
    for (const QString &option : Options)
        bytes.push_back(option.toUtf8());
    std::vector<const char *> argv;
    for (const QByteArray &b : bytes)
        argv.push_back(b.constData());
    return libvlc_new(int(argv.size()), argv.data());
}

bool TVLCLibPlugin::StartLibVlc()
{
    FStarted = false;
    if (FInstance)
        return false;
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/LIB_VLC/");
    const QStringList fixed = BuildLibVlcOptions(folder, FLocation, FCaching);
    // The library refuses to start on any option it does not know (a missing plug-in's option)
    // and names it only on its own error output: when the whole list fails, each option is tried
    // alone, and those refused alone are left out from then on.
    QStringList all = fixed + FExtra;
    for (const QString &dropped : FDropped)
        all.removeAll(dropped);
    FInstance = NewInstance(all);
    if (!FInstance) {
        QStringList accepted;
        for (const QString &option : all) {
            if (libvlc_instance_t *alone = NewInstance({option})) {
                libvlc_release(alone);
                accepted.append(option);
            } else {
                FDropped.append(option);
            }
        }
        if (accepted.size() < all.size())
            FInstance = NewInstance(accepted);
    }
    FStarted = FInstance != nullptr;
    FStartError = FStarted ? QString()
                           : QStringLiteral("The media library (libvlc) could not be started: %1")
                                 .arg(QString::fromUtf8(libvlc_errmsg() ? libvlc_errmsg() : "no reason given"));
    return FStarted;
}

bool TVLCLibPlugin::IsReady() const
{
    return FInstance && FPlayer && FStarted;
}

void TVLCLibPlugin::OpenMedia()
{
    if (FInstance)
        ReleaseAll();
    if (!StartLibVlc())
        return;
    const QByteArray location = FLocation.toUtf8();
    // Both kinds of location go through the location call: a file URL is a location too.
    FMedia = libvlc_media_new_location(FInstance, location.constData());
    if (!FMedia)
        return;
    if (!FAudio)
        libvlc_media_add_option(FMedia, ":no-audio");
    libvlc_media_add_option(FMedia, ":avcodec-hw=none");
    FPlayer = libvlc_media_player_new_from_media(FMedia);
    if (FPlayer && FWindow)
        libvlc_media_player_set_xwindow(FPlayer, std::uint32_t(FWindow));
}

void TVLCLibPlugin::Play()
{
    OpenMedia();
    if (IsReady())
        libvlc_media_player_play(FPlayer);
}

void TVLCLibPlugin::Pause()
{
    if (IsReady())
        libvlc_media_player_pause(FPlayer);
}

void TVLCLibPlugin::Stop()
{
    if (!IsReady())
        return;
    libvlc_media_player_stop(FPlayer);
    ReleaseAll();
}

void TVLCLibPlugin::ReleaseAll()
{
    if (FPlayer) {
        libvlc_media_player_set_xwindow(FPlayer, 0);
        libvlc_media_player_release(FPlayer);
        FPlayer = nullptr;
    }
    if (FMedia) {
        libvlc_media_release(FMedia);
        FMedia = nullptr;
    }
    if (FInstance) {
        libvlc_release(FInstance);
        FInstance = nullptr;
    }
}

int TVLCLibPlugin::GetState() const
{
    return IsReady() ? int(libvlc_media_player_get_state(FPlayer)) : StateError;
}

std::int64_t TVLCLibPlugin::GetLength() const
{
    return IsReady() ? std::int64_t(libvlc_media_player_get_length(FPlayer)) : 0;
}

std::int64_t TVLCLibPlugin::GetTime() const
{
    return IsReady() ? std::int64_t(libvlc_media_player_get_time(FPlayer)) : 0;
}

void TVLCLibPlugin::Rewind()
{
    if (IsReady())
        libvlc_media_player_set_position(FPlayer, 0.0f);
}

} // namespace pagelyn
