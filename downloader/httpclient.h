#pragma once
// HTTPS requests through libcurl on OpenSSL, one at a time per client: https only (redirects
// too), TLS 1.2 or later, the server's chain and host name verified, connect and idle timeouts.
// A stop flag read during the transfer breaks a request off.
#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

typedef void CURL;

namespace downloader {

struct HttpSettings
{
    QString CaFile;                // trusted roots; empty: the system's store
    int ConnectTimeoutSeconds = 30;
    int IdleTimeoutSeconds = 30;   // no byte for this long ends the request
};

struct HttpResult
{
    bool Ok = false;
    long Status = 0;                  // the last HTTP status seen
    std::int64_t ContentLength = -1;  // -1 when the server announced none
    QString Error;                    // why it failed, in libcurl's words
};

// Initialises OpenSSL and libcurl for the process; false, with the reason, when that fails.
bool InitHttps(QString *Why = nullptr);

class HttpClient
{
public:
    explicit HttpClient(HttpSettings Settings, const std::atomic<bool> *Stop = nullptr);
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    HttpResult Head(const QString &Url);

    // Receives a chunk of the body; false breaks the transfer off.
    using BodySink = std::function<bool(const char *Data, std::size_t Size)>;
    // The bytes received so far, whenever that count changes.
    using ProgressSink = std::function<void(std::int64_t Received)>;
    HttpResult Get(const QString &Url, const BodySink &Body, const ProgressSink &Progress);

private:
    HttpResult Perform(const QString &Url, bool HeadOnly, const BodySink *Body, const ProgressSink *Progress);

    HttpSettings m_settings;
    const std::atomic<bool> *m_stop;
    CURL *m_curl = nullptr;
};

} // namespace downloader
