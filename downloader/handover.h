#pragma once
// The hand-over file that the calling program writes for Skiffet ("downloader_config") and the
// texts the downloader window shows, kept apart from the window so they can be checked headless.
#include <QString>

#include <cstdint>

namespace downloader {

struct TDownloaderConfig
{
    QString appName;
    QString updUrl;
    QString currVersion;
    std::uint32_t appHwnd = 0; // X11 window id of the caller's main window
    std::int32_t autoStart = 0;
    std::int32_t appSetup = 1;
    std::int32_t appVerHint = 0;
    std::int32_t appMonIdx = 1;
    std::int32_t flags = 0; // bit 0: the private close request instead of the ordinary close
};

// Reads the elements of the hand-over file into Config; an element that is missing or cannot be
// read keeps its value. False when the file is missing, no XML, or has another root.
bool ReadConfig(const QString &Path, TDownloaderConfig &Config);

// The path given with "-f"; empty without one.
QString ReadConfigFileOption(const QStringList &Arguments);

// The version with its last part shown as "xxxx"; a version without "." unchanged.
QString MaskBuildNumber(const QString &Version);

} // namespace downloader
