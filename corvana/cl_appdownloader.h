#pragma once
// The update launcher: writes the hand-over file "downloader_config" that describes this program
// and starts the downloader on it. The downloader does the rest and may later ask our main
// window to close.
#include <QString>

#include <cstdint>

class TAppDownloader
{
public:
    explicit TAppDownloader(const QString &Name);
    // Deletes the hand-over file of the last start; the downloader keeps running.
    ~TAppDownloader();
    TAppDownloader(const TAppDownloader &) = delete;
    TAppDownloader &operator=(const TAppDownloader &) = delete;

    void SetUpdUrl(const QString &Value) { UpdUrl = Value; }
    void SetCurrVersion(const QString &Value) { CurrVersion = Value; }
    void SetAppHwnd(std::uint32_t Value) { AppHwnd = Value; }
    void SetRunSetup(bool Value) { RunSetup = Value; }
    void SetAutoStart(bool Value) { AutoStart = Value; }
    void SetDownloaderExe(const QString &Value) { DownloaderExe = Value; }
    void SetVerHint(bool Value) { VerHint = Value; }
    // Where hand-over files go; the user's home folder unless set.
    void SetProfileFolder(const QString &Value) { ProfileFolder = Value; }

    // The downloader program exists.
    bool Available() const;
    // Writes a new hand-over file and starts the downloader with "-f" and its path; returns at
    // once. Does nothing without the downloader or when the file could not be written.
    void Run(std::int32_t MonIdx);
    // Writes the hand-over file, replacing one that is there; false when it could not be written.
    bool WriteConfig(const QString &FileName) const;

    const QString &ConfigFile() const { return m_configFile; }
    // Process id of the last started downloader; 0 before any start.
    qint64 ProcessId() const { return m_processId; }

    QString AppName;
    QString UpdUrl;
    QString CurrVersion;
    std::uint32_t AppHwnd = 0; // X11 window id of the caller's main window; 0 without X11
    bool RunSetup = false;
    bool AutoStart = false;
    QString DownloaderExe;
    bool VerHint = false;
    std::int32_t MonIdx = 0;
    std::int32_t Flags = 0;
    QString ProfileFolder;

private:
    qint64 m_processId = 0;
    QString m_configFile;
};
