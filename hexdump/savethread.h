#pragma once
// Writing all or some of the shown bytes to a file, as the bytes themselves, one run of hex digits
// or comma-separated hex values, in a background thread. Replacing goes through a temporary file
// renamed over the target, so a failure leaves the old file whole; the shown file is never a
// target; every failure comes back in the outcome for the window to show.
#include "components/bytesource.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace nibblet {

enum class SaveFormat { Binary, HexText, Csv };

struct SaveRequest
{
    QString target;
    std::shared_ptr<ByteSource> source;
    std::int64_t start = 0;
    std::int64_t length = 0;
    bool append = false;
    SaveFormat format = SaveFormat::HexText;
    QString prefix;    // before each CSV value; only with SaveFormat::Csv
    QString shownFile; // the file the bytes come from, refused as a target; empty for none
    std::int64_t chunk = 4 << 20;
};

struct SaveOutcome
{
    bool ok = false;
    bool stopped = false;
    QString error;
    std::int64_t bytesRead = 0;
};

// (chunks in all, chunks written); only when the whole percentage changes.
using SaveProgress = std::function<void(std::int64_t Chunks, std::int64_t Done)>;

// Saves on the calling thread.
SaveOutcome SaveBytes(const SaveRequest &Request, const std::atomic<bool> *Stop = nullptr,
                      const SaveProgress &OnProgress = {});

// The text of Count bytes in Format, appended to Out.
void AppendFormatted(const unsigned char *Bytes, std::int64_t Count, SaveFormat Format, const QByteArray &Prefix,
                     QByteArray &Out);

class TSaveThread
{
public:
    using Done = std::function<void(const SaveOutcome &)>;
    // Both callbacks run on the save thread; OnDone once, last.
    TSaveThread(SaveRequest Request, SaveProgress OnProgress);
    ~TSaveThread(); // stops and joins
    TSaveThread(const TSaveThread &) = delete;
    TSaveThread &operator=(const TSaveThread &) = delete;

    void Start(Done OnDone);
    void Stop() { m_stop = true; }

private:
    SaveRequest m_request;
    SaveProgress m_onProgress;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace nibblet
