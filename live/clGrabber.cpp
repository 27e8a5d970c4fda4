#include "live/clGrabber.h"

#include "platform/consolescreen.h"

#include <QDir>
#include <QMutexLocker>

namespace {

// A row's trailing blanks and control characters are the console's, not the program's.
QByteArray TrimRow(const QByteArray &Row)
{
    qsizetype end = Row.size();
    while (end > 0 && quint8(Row[end - 1]) <= 32)
        --end;
    return Row.left(end);
}

std::unique_ptr<platform::ConsoleScreen> DefaultScreen(const TLiveSrc &Source)
{
    if (!Source.bConsole || Source.dwProcessId == 0)
        return nullptr;
    return platform::openConsoleScreen(Source.Console);
}

} // namespace

TGrabberThread::TGrabberThread(const TLiveSrc &Source, const QString &TempFolder, ScreenFactory Screens)
    : m_source(Source), m_tempFolder(TempFolder), m_grabFileName(QDir(TempFolder).filePath(QStringLiteral("grab.txt"))),
      m_screens(Screens ? std::move(Screens) : ScreenFactory(DefaultScreen))
{
    QFile::remove(m_grabFileName);
}

TGrabberThread::~TGrabberThread()
{
    Stop();
}

void TGrabberThread::Start()
{
    if (m_thread)
        return;
    m_terminated = false;
    m_thread.reset(QThread::create([this] { Execute(); }));
    m_thread->setStackSize(StackSize);
    m_thread->start(QThread::IdlePriority);
}

void TGrabberThread::Stop()
{
    if (!m_thread)
        return;
    {
        QMutexLocker sleeping(&m_sleepLock);
        m_terminated = true;
        m_wake.wakeAll();
    }
    m_thread->wait();
    m_thread.reset();
}

bool TGrabberThread::IsRunning() const
{
    return m_thread != nullptr;
}

void TGrabberThread::SetSettings(std::int32_t MonLines, std::int32_t ThrdSleep)
{
    m_monLines = MonLines;
    m_thrdSleep = ThrdSleep;
}

void TGrabberThread::Execute()
{
    const std::unique_ptr<platform::ConsoleScreen> screen = m_screens(m_source);
    for (;;) {
        const bool last = m_terminated;
        // A vanished source pauses reading; the thread keeps waiting to be stopped.
        if (screen && screen->exists())
            GrabPass(*screen);
        if (last)
            break; // the pass after the stop request took what was printed before it
        QMutexLocker sleeping(&m_sleepLock);
        if (!m_terminated)
            m_wake.wait(&m_sleepLock, QDeadlineTimer(std::max<std::int32_t>(m_thrdSleep, 0)));
    }
}

void TGrabberThread::GrabPass(platform::ConsoleScreen &Screen)
{
    QMutexLocker locked(&m_queueLock);
    // A recorder that does not drain cannot make the queue grow without bound.
    while (m_queue.size() > std::size_t(MaxQueuedBlocks))
        m_queue.pop_front();
    const auto rows = Screen.takeFinishedRows();
    if (!rows)
        return;
    const std::int32_t monLines = m_monLines;
    for (const QByteArray &raw : *rows) {
        const QByteArray row = TrimRow(raw);
        if (row.isEmpty())
            continue;
        if (monLines > 0) {
            m_recentLines << QString::fromUtf8(row);
            while (m_recentLines.size() > monLines)
                m_recentLines.removeFirst();
        } else {
            m_recentLines.clear();
        }
        m_queue.push_back(row + "\r\n");
    }
}

bool TGrabberThread::OpenGrabFile()
{
    if (m_grabFile.isOpen())
        return QFile::exists(m_grabFileName);
    if (!QDir().mkpath(m_tempFolder)) {
        m_errorText = QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(m_tempFolder));
        return false;
    }
    m_grabFile.setFileName(m_grabFileName);
    if (!m_grabFile.open(QIODevice::ReadWrite | QIODevice::Unbuffered) || !m_grabFile.seek(m_grabFile.size())) {
        m_errorText = QStringLiteral("%1 cannot be written: %2").arg(m_grabFileName, m_grabFile.errorString());
        m_grabFile.close();
        return false;
    }
    return true;
}

bool TGrabberThread::FlushToFile()
{
    if (!OpenGrabFile())
        return false;
    QMutexLocker locked(&m_queueLock);
    while (!m_queue.empty()) {
        const QByteArray &block = m_queue.front();
        if (m_grabFile.write(block) != block.size()) {
            // Keep the block: the next flush tries again from where the file stands.
            m_errorText = QStringLiteral("%1 cannot be written: %2").arg(m_grabFileName, m_grabFile.errorString());
            return false;
        }
        m_queue.pop_front();
    }
    if (!m_grabFile.flush()) {
        m_errorText = QStringLiteral("%1 cannot be written: %2").arg(m_grabFileName, m_grabFile.errorString());
        return false;
    }
    m_errorText.clear();
    return true;
}

QString TGrabberThread::GetRecentLines() const
{
    QMutexLocker locked(&m_queueLock);
    QString text;
    for (const QString &line : m_recentLines)
        text += line + QStringLiteral("\r\n");
    return text;
}

std::size_t TGrabberThread::QueuedBlocks() const
{
    QMutexLocker locked(&m_queueLock);
    return m_queue.size();
}
