#include "downloader/cl_downloader.h"

#include "downloader/downloadfolder.h"
#include "platform/messages.h"
#include "platform/xmldocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <openssl/evp.h>

#include <cerrno>
#include <unistd.h>

namespace downloader {

namespace {

// A decimal number of at most nine digits; nothing for anything else, an empty part included.
std::optional<int> versionPart(QStringView text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

QString elementText(const platform::XmlNode &element)
{
    QString text;
    for (platform::XmlNode child = element.firstChild(); child; child = child.nextSibling())
        if (!child.isElement())
            text += child.value();
    return text;
}

QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

class Sha256
{
public:
    Sha256() : m_context(EVP_MD_CTX_new())
    {
        if (m_context)
            EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr);
    }
    ~Sha256() { EVP_MD_CTX_free(m_context); }
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void Add(const char *data, std::size_t size) { EVP_DigestUpdate(m_context, data, size); }
    QString Hex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!m_context || EVP_DigestFinal_ex(m_context, digest, &length) != 1)
            return {};
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
    }

private:
    EVP_MD_CTX *m_context;
};

bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

} // namespace

int CompareVersions(const QString &First, const QString &Second, int Count, QChar Separator)
{
    if (First.isEmpty() || Second.isEmpty() || Count == 0 || !First.contains(Separator) || !Second.contains(Separator))
        return 3;
    if (First == Second)
        return 0;
    QStringView first(First);
    QStringView second(Second);
    const auto takePart = [Separator](QStringView &text) {
        const qsizetype end = text.indexOf(Separator);
        const QStringView part = end < 0 ? text : text.left(end);
        text = end < 0 ? QStringView() : text.mid(end + 1);
        return part;
    };
    for (int i = 1; i <= Count; ++i) {
        const QStringView a = takePart(first);
        const QStringView b = takePart(second);
        const std::optional<int> x = versionPart(a);
        const std::optional<int> y = versionPart(b);
        if (!x || !y)
            throw TVersionError("a version part is no number");
        if (*x > *y)
            return 1;
        if (*x < *y)
            return 2;
    }
    return 0;
}

bool ParseList(const QString &FileName, const QString &ProgramName, TUpdateInfo &Info)
{
    if (!QFileInfo(FileName).isFile())
        return false;
    const std::optional<platform::XmlDocument> document = platform::XmlDocument::parseFile(FileName);
    if (!document)
        return false;
    const platform::XmlNode root = document->documentElement();
    if (!root.hasName("Quarbeck_download"))
        return false;
    for (platform::XmlNode entry = root.firstChildElement("download_entry"); entry;
         entry = entry.nextSiblingElement("download_entry")) {
        const QString name = elementText(entry.firstChildElement("appname"));
        if (name.compare(ProgramName, Qt::CaseInsensitive) != 0)
            continue;
        Info.ProgramName = name;
        const struct
        {
            const char *element;
            QString &field;
        } fields[] = {{"fn", Info.FileName}, {"ver", Info.NewVersion}, {"path", Info.Path},
                      {"url", Info.BaseUrl}, {"sha256", Info.Sha256}};
        for (const auto &f : fields)
            if (const platform::XmlNode child = entry.firstChildElement(f.element))
                f.field = withoutLineBreaks(elementText(child));
        Info.Sha256 = Info.Sha256.trimmed().toLower();
    }
    return true;
}

QString ListTargetPath(const QString &FileName, const QString &TempFolder)
{
    if (FileName.isEmpty())
        return {};
    const QFileInfo file(FileName);
    if (FileName.contains(QLatin1Char('/')) && file.dir().exists())
        return FileName;
    return TempFolder + FileName;
}

std::optional<QString> UpdateFileTargetPath(const QString &FileName, const QString &TempFolder)
{
    const qsizetype slash = std::max(FileName.lastIndexOf(QLatin1Char('/')), FileName.lastIndexOf(QLatin1Char('\\')));
    const QString name = FileName.mid(slash + 1);
    if (!IsPlainFileName(name))
        return std::nullopt;
    return TempFolder + name;
}

// ---- THTTPRequestThread ----

THTTPRequestThread::THTTPRequestThread(std::int32_t Mode, QString Url, QString TargetPath, HttpSettings Settings,
                                       ProgressFn Progress, FinishedFn Finished)
    : m_mode(Mode), m_url(std::move(Url)), m_targetPath(std::move(TargetPath)), m_settings(std::move(Settings)),
      m_progress(std::move(Progress)), m_finished(std::move(Finished))
{
}

THTTPRequestThread::~THTTPRequestThread()
{
    m_stop = true;
    if (m_thread)
        m_thread->wait();
}

void THTTPRequestThread::Start()
{
    m_thread.reset(QThread::create([this] { Execute(); }));
    m_thread->setStackSize(4 * 1024 * 1024);
    m_thread->start(QThread::LowestPriority);
}

void THTTPRequestThread::Execute()
{
    if (m_stop)
        return;
    const TTransferOutcome outcome = Transfer();
    if (!m_stop && m_finished)
        m_finished(outcome);
}

TTransferOutcome THTTPRequestThread::Transfer()
{
    TTransferOutcome outcome;
    HttpClient client(m_settings, &m_stop);
    const HttpResult head = client.Head(m_url);
    if (!head.Ok) {
        outcome.ErrorCode = ErrSizeRequest;
        return outcome;
    }
    if (head.ContentLength <= 0) {
        outcome.ErrorCode = ErrNoSize;
        return outcome;
    }
    outcome.Size = head.ContentLength;
    if (m_progress)
        m_progress(2, std::intptr_t(outcome.Size));

    const int fd = m_targetPath.isEmpty() ? -1 : CreateFileExclusively(m_targetPath);
    if (fd < 0) {
        outcome.ErrorCode = ErrStore;
        return outcome;
    }
    Sha256 hash;
    bool tooLong = false;
    bool notStored = false;
    const HttpClient::BodySink body = [&](const char *data, std::size_t size) {
        // The body is bounded by the size announced: more is a broken transfer.
        if (outcome.Received + std::int64_t(size) > outcome.Size) {
            tooLong = true;
            return false;
        }
        if (!writeAll(fd, data, size)) {
            notStored = true;
            return false;
        }
        hash.Add(data, size);
        outcome.Received += std::int64_t(size);
        return true;
    };
    HttpClient::ProgressSink progress;
    if (m_mode == 2 && m_progress)
        progress = [this](std::int64_t received) { m_progress(1, std::intptr_t(received)); };
    const HttpResult get = client.Get(m_url, body, progress);
    if (::close(fd) != 0)
        notStored = true;

    const QByteArray target = QFile::encodeName(m_targetPath);
    if (notStored)
        outcome.ErrorCode = ErrStore;
    else if (!get.Ok || tooLong || (outcome.Received != 0 && outcome.Received != outcome.Size))
        outcome.ErrorCode = ErrTransfer;
    else if (outcome.Received == 0)
        outcome.ErrorCode = ErrEmpty;
    else
        outcome.Done = true;
    if (!outcome.Done || m_stop)
        ::unlink(target.constData()); // a broken-off transfer leaves no half file
    else
        outcome.Sha256 = hash.Hex();
    return outcome;
}

// ---- TDownloader ----

TDownloader::TDownloader(const QString &ProgramName, const QString &BaseUrl, const QString &FileName,
                         const QString &CurrentVersion, QObject *NotificationWindow, TDownloaderEnv Env)
    : m_currentVersion(CurrentVersion), m_programName(ProgramName), m_baseUrl(BaseUrl), m_fileName(FileName),
      m_window(NotificationWindow), m_env(std::move(Env))
{
}

TDownloader::~TDownloader()
{
    Stop();
    m_worker.reset();
}

void TDownloader::Stop()
{
    m_stopped = true;
    if (m_worker)
        m_worker->Stop();
}

bool TDownloader::CheckUpdate()
{
    StartRequest(m_baseUrl, ListTargetPath(m_fileName, m_env.TempFolder));
    return true;
}

bool TDownloader::DownloadFile()
{
    StartRequest(m_baseUrl + m_fileName, UpdateFileTargetPath(m_fileName, m_env.TempFolder).value_or(QString()));
    return true;
}

void TDownloader::StartRequest(const QString &Url, const QString &TargetPath)
{
    m_targetPath.clear();
    m_requestUrl = Url;
    m_worker.reset();
    // The worker reaches this object only through queued calls: they run on the GUI thread, and
    // they are dropped with this object when it goes.
    THTTPRequestThread::ProgressFn progress;
    if (m_window)
        progress = [this](std::uintptr_t wParam, std::intptr_t lParam) {
            QMetaObject::invokeMethod(this, [this, wParam, lParam] { DeliverProgress(wParam, lParam); },
                                      Qt::QueuedConnection);
        };
    auto finished = [this, TargetPath](const TTransferOutcome &outcome) {
        QMetaObject::invokeMethod(
            this,
            [this, outcome, TargetPath] {
                if (outcome.Done)
                    m_targetPath = TargetPath;
                OnThreadDone(outcome);
            },
            Qt::QueuedConnection);
    };
    m_worker = std::make_unique<THTTPRequestThread>(2, Url, TargetPath, m_env.Http, std::move(progress),
                                                    std::move(finished));
    m_worker->Start();
}

void TDownloader::DeliverProgress(std::uintptr_t WParam, std::intptr_t LParam)
{
    if (m_stopped || !m_window)
        return;
    platform::WindowMessageEvent message(WM_DOWNLOAD_PROGRESS, WParam, LParam);
    QCoreApplication::sendEvent(m_window, &message);
}

void TDownloader::OnThreadDone(const TTransferOutcome &Outcome)
{
    if (m_stopped)
        return;
    if (!Outcome.Done) {
        OnThreadError(Outcome.ErrorCode);
        return;
    }
    m_info.Size = Outcome.Size;
    m_receivedSha256 = Outcome.Sha256;
    m_errorCode = 0;
    try {
        if (OnDone)
            OnDone(this);
    } catch (...) {
        // A failure while the result is handled is a failed transfer.
        if (!m_stopped)
            OnThreadError(ErrTransfer);
    }
}

void TDownloader::OnThreadError(std::int32_t Code)
{
    if (m_stopped)
        return;
    m_errorCode = Code;
    if (OnError)
        OnError(this, Code);
}

bool TDownloader::IsNewVersion()
{
    m_listRead = false;
    if (m_targetPath.isEmpty() || !QFileInfo(m_targetPath).isFile())
        return false;
    m_info = TUpdateInfo();
    m_listRead = ParseList(m_targetPath, m_programName, m_info);
    if (m_info.NewVersion.isEmpty() || m_info.FileName.isEmpty())
        return false;
    m_info.CurrentVersion = m_currentVersion;
    if (CompareVersions(m_info.NewVersion, m_currentVersion, 3, QLatin1Char('.')) != 1)
        return false;
    GetFileInfo();
    return true;
}

void TDownloader::GetFileInfo()
{
    m_requestUrl = m_info.BaseUrl + m_info.Path + m_info.FileName;
    HttpClient client(m_env.Http);
    const HttpResult head = client.Head(m_requestUrl);
    if (head.Ok && head.ContentLength > 0)
        m_info.Size = head.ContentLength;
}

} // namespace downloader
