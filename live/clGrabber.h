#pragma once
// Records what a console source prints: a worker thread reads the console's finished rows into a
// bounded queue and a list of recent rows; the GUI thread writes the queue into "grab.txt".
// The recorder owns the object; stopping joins the thread after one last read, so rows that were
// taken from the console are always handed over.
#include "engine/datadefs.h"

#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

namespace platform {
class ConsoleScreen;
}

class TGrabberThread
{
public:
    static constexpr int MaxQueuedBlocks = 5000;
    static constexpr int StackSize = 0x400000;
    using ScreenFactory = std::function<std::unique_ptr<platform::ConsoleScreen>(const TLiveSrc &)>;

    // Deletes an existing "grab.txt" in TempFolder. The thread starts with Start.
    TGrabberThread(const TLiveSrc &Source, const QString &TempFolder, ScreenFactory Screens = {});
    ~TGrabberThread();
    TGrabberThread(const TGrabberThread &) = delete;
    TGrabberThread &operator=(const TGrabberThread &) = delete;

    // At the lowest priority.
    void Start();
    // Ends the thread after one more read of the console and waits for it; the rows stay queued
    // for the next FlushToFile. Safe to call twice.
    void Stop();
    bool IsRunning() const;

    // Read at every pass: the number of recent rows kept (0 or less: none) and the pause between
    // passes in milliseconds.
    void SetSettings(std::int32_t MonLines, std::int32_t ThrdSleep);

    // GUI thread: writes every queued block to "grab.txt" in queue order. False, with the blocks
    // kept queued and ErrorText set, when the file cannot be opened or written.
    bool FlushToFile();
    // GUI thread: creates the folder and an empty "grab.txt" when missing and keeps it open;
    // whether the file exists.
    bool OpenGrabFile();
    QString GrabFileName() const { return m_grabFileName; }
    QString ErrorText() const { return m_errorText; }

    // The recent rows, each ended by CR LF.
    QString GetRecentLines() const;
    std::size_t QueuedBlocks() const;

    // One pass of the thread, for the thread body and for tests that drive a console by hand.
    void GrabPass(platform::ConsoleScreen &Screen);

private:
    void Execute();

    const TLiveSrc m_source;
    const QString m_tempFolder, m_grabFileName;
    ScreenFactory m_screens;

    mutable QMutex m_queueLock; // guards the queue and the recent rows
    std::deque<QByteArray> m_queue;
    QStringList m_recentLines;

    QMutex m_sleepLock;
    QWaitCondition m_wake;
    std::atomic<bool> m_terminated{false};
    std::atomic<std::int32_t> m_monLines{20}, m_thrdSleep{100};

    std::unique_ptr<QThread> m_thread;
    QFile m_grabFile; // GUI thread only
    QString m_errorText;
};
