#include "downloader/httpclient.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <mutex>

namespace downloader {

namespace {

struct TransferContext
{
    const HttpClient::BodySink *Body = nullptr;
    const HttpClient::ProgressSink *Progress = nullptr;
    const std::atomic<bool> *Stop = nullptr;
    std::int64_t LastReported = -1;
};

std::size_t writeBody(char *data, std::size_t size, std::size_t count, void *user)
{
    auto *context = static_cast<TransferContext *>(user);
    const std::size_t bytes = size * count;
    if (context->Stop && context->Stop->load())
        return 0;
    if (context->Body && *context->Body && !(*context->Body)(data, bytes))
        return 0; // libcurl ends the transfer with a write error
    return bytes;
}

// libcurl calls this about once a second even while nothing arrives, so a stop is seen soon.
int transferInfo(void *user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t)
{
    auto *context = static_cast<TransferContext *>(user);
    if (context->Stop && context->Stop->load())
        return 1;
    if (context->Progress && *context->Progress && received != context->LastReported) {
        context->LastReported = received;
        (*context->Progress)(received);
    }
    return 0;
}

} // namespace

bool InitHttps(QString *Why)
{
    static std::once_flag once;
    static bool ok = false;
    static QString reason;
    std::call_once(once, [] {
        if (OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr) != 1) {
            char text[256] = {};
            ERR_error_string_n(ERR_get_error(), text, sizeof text);
            reason = QString::fromLocal8Bit(text);
            return;
        }
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            reason = QString::fromLocal8Bit(curl_easy_strerror(code));
            return;
        }
        const curl_version_info_data *info = curl_version_info(CURLVERSION_NOW);
        if (!info || !(info->features & CURL_VERSION_SSL)) {
            reason = QStringLiteral("libcurl has no TLS support");
            return;
        }
        ok = true;
    });
    if (!ok && Why)
        *Why = reason;
    return ok;
}

HttpClient::HttpClient(HttpSettings Settings, const std::atomic<bool> *Stop)
    : m_settings(std::move(Settings)), m_stop(Stop), m_curl(curl_easy_init())
{
}

HttpClient::~HttpClient()
{
    if (m_curl)
        curl_easy_cleanup(m_curl);
}

HttpResult HttpClient::Head(const QString &Url)
{
    return Perform(Url, true, nullptr, nullptr);
}

HttpResult HttpClient::Get(const QString &Url, const BodySink &Body, const ProgressSink &Progress)
{
    return Perform(Url, false, &Body, &Progress);
}

HttpResult HttpClient::Perform(const QString &Url, bool HeadOnly, const BodySink *Body, const ProgressSink *Progress)
{
    HttpResult result;
    if (!m_curl) {
        result.Error = QStringLiteral("libcurl could not be initialised");
        return result;
    }
    TransferContext context {Body, Progress, m_stop};
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = Url.toUtf8();
    const QByteArray caFile = m_settings.CaFile.toLocal8Bit();

    CURL *c = m_curl;
    curl_easy_reset(c);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Never in the clear: the first request and every redirect must be https.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(m_settings.ConnectTimeoutSeconds));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(m_settings.IdleTimeoutSeconds));
    // A 404 or 500 is a failed request, not a body.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_NOBODY, HeadOnly ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &context);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, transferInfo);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &context);

    const CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.Status);
    curl_off_t length = -1;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        result.ContentLength = length;
    result.Ok = code == CURLE_OK;
    if (!result.Ok)
        result.Error = QString::fromLocal8Bit(errorText[0] ? errorText : curl_easy_strerror(code));
    return result;
}

} // namespace downloader
