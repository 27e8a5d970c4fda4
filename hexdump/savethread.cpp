#include "hexdump/savethread.h"

#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nibblet {

namespace {

QString Reason(int Error)
{
    return QString::fromLocal8Bit(std::strerror(Error));
}

bool SameFile(const QString &A, const QString &B)
{
    struct stat a{}, b{};
    return !A.isEmpty() && !B.isEmpty() && ::stat(QFile::encodeName(A).constData(), &a) == 0
        && ::stat(QFile::encodeName(B).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool WriteAll(int Fd, const char *Data, std::int64_t Count, int &Error)
{
    while (Count > 0) {
        const ssize_t n = ::write(Fd, Data, size_t(Count));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Error = errno;
            return false;
        }
        Data += n;
        Count -= n;
    }
    return true;
}

// The file written to: the target itself when appending, else a replacement that takes the
// target's place only when everything was written.
class TargetFile
{
public:
    ~TargetFile()
    {
        if (m_appendFd >= 0)
            ::close(m_appendFd);
    }

    bool Open(const QString &Target, bool Append, QString &Error)
    {
        QString why;
        if (Append) {
            m_appendFd = ::open(QFile::encodeName(Target).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
            if (m_appendFd < 0)
                why = Reason(errno);
        } else {
            m_replacement = std::make_unique<platform::ReplacingFile>(Target);
            m_replacement->open(&why);
        }
        if (Fd() < 0) {
            Error = QStringLiteral("Could not create \"%1\": %2").arg(Target, why);
            return false;
        }
        return true;
    }

    int Fd() const { return m_replacement ? m_replacement->fd() : m_appendFd; }

    bool Commit(const QString &Target, QString &Error)
    {
        QString why;
        if (m_replacement ? m_replacement->commit(&why) : CloseAppended(why))
            return true;
        Error = QStringLiteral("Could not write \"%1\": %2").arg(Target, why);
        return false;
    }

private:
    bool CloseAppended(QString &Why)
    {
        const int fd = std::exchange(m_appendFd, -1);
        if (::close(fd) == 0)
            return true;
        Why = Reason(errno);
        return false;
    }

    int m_appendFd = -1;
    std::unique_ptr<platform::ReplacingFile> m_replacement;
};

const std::array<char[2], 256> &HexPairs()
{
    static const auto pairs = [] {
        std::array<char[2], 256> p{};
        const char *digits = "0123456789ABCDEF";
        for (int i = 0; i < 256; ++i) {
            p[size_t(i)][0] = digits[i >> 4];
            p[size_t(i)][1] = digits[i & 15];
        }
        return p;
    }();
    return pairs;
}

} // namespace

void AppendFormatted(const unsigned char *Bytes, std::int64_t Count, SaveFormat Format, const QByteArray &Prefix,
                     QByteArray &Out)
{
    if (Format == SaveFormat::Binary) {
        Out.append(reinterpret_cast<const char *>(Bytes), qsizetype(Count));
        return;
    }
    // Each byte's text (prefix, two digits, comma: at most 5 characters) sits in an 8-byte slot,
    // so every byte is one fixed-size copy; the slack past the end is cut off afterwards.
    const auto &pairs = HexPairs();
    const bool csv = Format == SaveFormat::Csv;
    const QByteArray prefix = csv ? Prefix.left(2) : QByteArray();
    const qsizetype per = csv ? prefix.size() + 3 : 2;
    std::array<std::array<char, 8>, 256> byteTexts{};
    for (int b = 0; b < 256; ++b) {
        char *slot = byteTexts[size_t(b)].data();
        std::memcpy(slot, prefix.constData(), size_t(prefix.size()));
        slot[prefix.size()] = pairs[size_t(b)][0];
        slot[prefix.size() + 1] = pairs[size_t(b)][1];
        if (csv)
            slot[prefix.size() + 2] = ',';
    }
    const qsizetype at = Out.size();
    Out.resize(at + per * qsizetype(Count) + 8);
    char *o = Out.data() + at;
    for (std::int64_t i = 0; i < Count; ++i, o += per)
        std::memcpy(o, byteTexts[Bytes[i]].data(), 8);
    Out.resize(at + per * qsizetype(Count));
}

SaveOutcome SaveBytes(const SaveRequest &Request, const std::atomic<bool> *Stop, const SaveProgress &OnProgress)
{
    SaveOutcome outcome;
    if (!Request.source) {
        outcome.error = QStringLiteral("There is no data to save.");
        return outcome;
    }
    if (SameFile(Request.target, Request.shownFile)) {
        outcome.error = QStringLiteral("\"%1\" is the file shown and cannot be saved over; choose another file.")
                            .arg(Request.target);
        return outcome;
    }
    TargetFile file;
    if (!file.Open(Request.target, Request.append, outcome.error))
        return outcome;

    const std::int64_t chunk = std::max<std::int64_t>(1, Request.chunk);
    const std::int64_t chunks = (Request.length + chunk - 1) / chunk;
    const QByteArray prefix = Request.format == SaveFormat::Csv ? Request.prefix.toLatin1() : QByteArray();
    std::vector<unsigned char> bytes(size_t(std::min(chunk, std::max<std::int64_t>(1, Request.length))));
    QByteArray text;
    int lastPercent = -1;
    for (std::int64_t k = 0; k < chunks; ++k) {
        if (Stop && Stop->load(std::memory_order_relaxed)) {
            outcome.stopped = true;
            outcome.error = QStringLiteral("Saving was stopped; \"%1\" was not changed.").arg(Request.target);
            return outcome;
        }
        const std::int64_t offset = Request.start + k * chunk;
        const std::int64_t wanted = std::min(chunk, Request.length - k * chunk);
        std::int64_t got = 0;
        while (got < wanted) {
            const std::int64_t n = Request.source->ReadAt(offset + got, bytes.data() + got, wanted - got);
            if (n <= 0)
                break;
            got += n;
        }
        if (got < wanted) {
            outcome.error = QStringLiteral("Could not read the data at offset %1; \"%2\" %3.")
                                .arg(offset + got)
                                .arg(Request.target,
                                     Request.append ? QStringLiteral("holds what was written before")
                                                    : QStringLiteral("was not changed"));
            return outcome;
        }
        int fault = 0;
        bool written;
        if (Request.format == SaveFormat::Binary) {
            written = WriteAll(file.Fd(), reinterpret_cast<const char *>(bytes.data()), got, fault);
        } else {
            text.clear();
            AppendFormatted(bytes.data(), got, Request.format, prefix, text);
            written = WriteAll(file.Fd(), text.constData(), text.size(), fault);
        }
        if (!written) {
            outcome.error = QStringLiteral("Could not write \"%1\": %2").arg(Request.target, Reason(fault));
            return outcome;
        }
        outcome.bytesRead += got;
        const int percent = int((k + 1) * 100 / chunks);
        if (OnProgress && percent != lastPercent) {
            lastPercent = percent;
            OnProgress(chunks, k + 1);
        }
    }
    outcome.ok = file.Commit(Request.target, outcome.error);
    return outcome;
}

TSaveThread::TSaveThread(SaveRequest Request, SaveProgress OnProgress)
    : m_request(std::move(Request))
    , m_onProgress(std::move(OnProgress))
{
}

TSaveThread::~TSaveThread()
{
    Stop();
    if (m_thread.joinable())
        m_thread.join();
}

void TSaveThread::Start(Done OnDone)
{
    m_thread = std::thread([this, OnDone = std::move(OnDone)] {
        setpriority(PRIO_PROCESS, pid_t(gettid()), 5);
        OnDone(SaveBytes(m_request, &m_stop, m_onProgress));
    });
}

} // namespace nibblet
