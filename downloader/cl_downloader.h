#pragma once
// The update check and download engine: fetches the update list, finds the calling program's
// entry, compares versions, asks for the setup's size and fetches the setup, each transfer in a
// worker thread. Results reach the owner on the GUI thread; a stopped downloader delivers nothing.
#include "downloader/httpclient.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace downloader {

constexpr std::uint32_t WM_DOWNLOAD_PROGRESS = 0xAB90;

// Error codes of OnError.
constexpr std::int32_t ErrEmpty = 0;        // the transfer succeeded but returned no data
constexpr std::int32_t ErrSizeRequest = 1;  // the size request (HEAD) failed
constexpr std::int32_t ErrNoSize = 2;       // no content length, or 0
constexpr std::int32_t ErrTransfer = 3;     // the transfer (GET) failed, or its delivery did
constexpr std::int32_t ErrStore = 0xFFF0;   // the data could not be stored

struct TUpdateInfo
{
    QString ProgramName;
    QString CurrentVersion;
    QString NewVersion;
    QString FileName;
    QString Path;
    QString BaseUrl;
    std::int64_t Size = 0;
    QString Sha256; // lower-case hex of the setup's SHA-256 as the list gives it; empty when it gives none
};

// Raised while an update list is evaluated whose version parts are no numbers.
class TVersionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// 0 equal, 1 First newer, 2 First older, 3 invalid (an empty text, Count 0, or no separator in
// either). Parts end at a separator or at the end of the text; a part compared that is empty or
// no decimal number raises TVersionError.
int CompareVersions(const QString &First, const QString &Second, int Count, QChar Separator);

// Reads the entries of the update list file for ProgramName (ignoring letter case) into Info;
// a later entry overwrites an earlier one, a missing child leaves its field. False when the file
// cannot be parsed or has another root.
bool ParseList(const QString &FileName, const QString &ProgramName, TUpdateInfo &Info);

// Where a received update list goes: the file name itself when its folder exists, else the
// temporary folder + the file name.
QString ListTargetPath(const QString &FileName, const QString &TempFolder);
// Where a received update file goes: the temporary folder + the last element of its name (after
// the last "\" or "/"); nothing when that element is no plain file name.
std::optional<QString> UpdateFileTargetPath(const QString &FileName, const QString &TempFolder);

// What the worker hands back.
struct TTransferOutcome
{
    std::int32_t ErrorCode = 0;
    bool Done = false;
    std::int64_t Size = 0;       // the announced size
    std::int64_t Received = 0;
    QString Sha256;              // of the bytes received
};

// One request in its own thread (lowest priority, 4 MB stack): HEAD for the size, then GET
// streamed into the target file, bounded by the announced size. The thread is owned and joined
// by its holder.
class THTTPRequestThread
{
public:
    // Mode 1 plain transfer, 2 with progress. Progress (wParam, lParam) and Finished run on the
    // worker thread.
    using ProgressFn = std::function<void(std::uintptr_t, std::intptr_t)>;
    using FinishedFn = std::function<void(const TTransferOutcome &)>;
    THTTPRequestThread(std::int32_t Mode, QString Url, QString TargetPath, HttpSettings Settings,
                       ProgressFn Progress, FinishedFn Finished);
    // Asks the worker to stop and waits for it; a stopped worker reports nothing.
    ~THTTPRequestThread();

    void Start();
    void Stop() { m_stop = true; }
    bool Stopping() const { return m_stop; }

private:
    void Execute();
    TTransferOutcome Transfer();

    std::int32_t m_mode;
    QString m_url;
    QString m_targetPath;
    HttpSettings m_settings;
    ProgressFn m_progress;
    FinishedFn m_finished;
    std::atomic<bool> m_stop {false};
    std::unique_ptr<QThread> m_thread;
};

// Where a downloader works: its private temporary folder and the HTTPS settings.
struct TDownloaderEnv
{
    QString TempFolder; // with a trailing "/"
    HttpSettings Http;
};

class TDownloader : public QObject
{
    Q_OBJECT
public:
    TDownloader(const QString &ProgramName, const QString &BaseUrl, const QString &FileName,
                const QString &CurrentVersion, QObject *NotificationWindow, TDownloaderEnv Env);
    // Stops a running worker; nothing is delivered after this.
    ~TDownloader() override;

    std::function<void(TDownloader *)> OnDone;
    std::function<void(TDownloader *, std::int32_t)> OnError;

    // Fetches the base URL (the update list) into the file name.
    bool CheckUpdate();
    // Fetches base URL + file name into the temporary folder, with progress messages.
    bool DownloadFile();
    // Evaluates the fetched update list; raises TVersionError on versions that are no numbers.
    bool IsNewVersion();
    // The last IsNewVersion found an update list it could read, whatever it offered.
    bool ListRead() const { return m_listRead; }
    void GetInfo(TUpdateInfo &Info) const { Info = m_info; }

    // From now on nothing is delivered; the worker ends soon.
    void Stop();

    std::int32_t ErrorCode() const { return m_errorCode; }
    const QString &TargetPath() const { return m_targetPath; }
    const QString &RequestUrl() const { return m_requestUrl; }
    // SHA-256 (lower-case hex) of the last file received.
    const QString &ReceivedSha256() const { return m_receivedSha256; }

private:
    void StartRequest(const QString &Url, const QString &TargetPath);
    void OnThreadDone(const TTransferOutcome &Outcome);
    void OnThreadError(std::int32_t Code);
    void DeliverProgress(std::uintptr_t WParam, std::intptr_t LParam);
    void GetFileInfo();

    std::unique_ptr<THTTPRequestThread> m_worker;
    QString m_requestUrl;
    QString m_currentVersion;
    QString m_programName;
    QString m_baseUrl;
    QString m_fileName;
    QPointer<QObject> m_window;
    TUpdateInfo m_info;
    std::int32_t m_errorCode = 0;
    QString m_targetPath;
    QString m_receivedSha256;
    TDownloaderEnv m_env;
    bool m_stopped = false;
    bool m_listRead = false;
};

} // namespace downloader
