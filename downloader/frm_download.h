#pragma once
// Skiffet's window: checks for a newer version while hidden, asks the user and the calling
// program, then shows the new version and size, downloads the setup with a progress bar and
// starts it once its checksum matches.
#include "downloader/cl_downloader.h"
#include "downloader/downloadfolder.h"
#include "downloader/handover.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class TBevelLabel;
class TCanvasPanelEx;
class TFlashProgressBar;
class TLedLabel;

namespace downloader {

// What the program hands the window: the hand-over file and where and how it downloads.
struct TSkiffetStart
{
    QString ConfigFile;
    QString TempParent; // the folder the private download folder is made in; empty: the system's
    HttpSettings Http;
};

} // namespace downloader

class TDownloader_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TDownloader_Form(downloader::TSkiffetStart Start, QWidget *parent = nullptr);
    ~TDownloader_Form() override;

    // True once the window has closed (or never opened): the program ends.
    bool Ended() const { return m_ended; }
    // 0 ready, 1 downloading, 2 failure, 3 success.
    int State() const { return m_state; }
    const QString &DownloadedFile() const { return m_downloadedFile; }
    const QString &ListFile() const { return m_listFile; }
    const downloader::TDownloaderConfig &Config() const { return m_config; }

    TCanvasPanelEx *Top_Panel = nullptr;
    TCanvasPanelEx *Exit_TB = nullptr;
    TBevelLabel *NewVer_Label = nullptr;
    TBevelLabel *OldVer_Label = nullptr;
    TBevelLabel *Size_Label = nullptr;
    TFlashProgressBar *ProgressBar = nullptr;
    TCanvasPanelEx *Start_TB = nullptr;
    TLedLabel *Admin_Led = nullptr;
    QLabel *Status_Label = nullptr;
    // Where the received setup lies, shown on success.
    QLabel *Path_Label = nullptr;
    QTimer Start_Timer;

signals:
    void closed();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void BuildWindow();
    void SetState(int State);
    void ShowUpdateInfo();
    void StartDownload();
    void Start_TBClick();
    void OnListDone(downloader::TDownloader *Sender);
    void OnFileDone(downloader::TDownloader *Sender);
    void OnDownloadError(downloader::TDownloader *Sender, std::int32_t Code);
    void OnProgressMessage(std::uintptr_t WParam, std::intptr_t LParam);
    bool StartSetup(const QString &File);
    void CloseForm();
    void FormClose();
    std::int32_t Ask(std::int32_t DlgType, const QString &Text, const QString &Button1, const QString &Button2 = {});
    void FreeDownloader(std::unique_ptr<downloader::TDownloader> &Downloader);
    downloader::TDownloaderEnv Env() const;

    enum class Look { Enter, Leave, Down, Up };
    void ButtonLook(TCanvasPanelEx *Button, Look Kind);

    downloader::TSkiffetStart m_start;
    bool m_elevated = false;
    downloader::TDownloaderConfig m_config;
    downloader::TUpdateInfo m_updateInfo;
    std::unique_ptr<downloader::TDownloader> m_listDownloader;
    std::unique_ptr<downloader::TDownloader> m_fileDownloader;
    std::optional<downloader::TDownloadFolder> m_folder;
    QString m_listFile;
    std::int32_t m_lastError = 0;
    QString m_downloadedFile;
    int m_state = 0;
    int m_startTag = 0;
    bool m_ended = false;
    QImage m_images[2]; // ImageList1: 0 break, 1 download
};
