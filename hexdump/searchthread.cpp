#include "hexdump/searchthread.h"

#include "hexdump/datafile.h"
#include "hexdump/search.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <sys/resource.h>
#include <unistd.h>

namespace nibblet {

TSearchThread::TSearchThread(QString FileName, QByteArray Pattern, std::int64_t Start, Progress OnProgress)
    : m_fileName(std::move(FileName))
    , m_pattern(std::move(Pattern))
    , m_start(Start)
    , m_onProgress(std::move(OnProgress))
{
}

TSearchThread::~TSearchThread()
{
    Stop();
    Join();
}

void TSearchThread::Start(Done OnDone)
{
    m_onDone = std::move(OnDone);
    m_thread = std::thread([this] { Run(); });
}

void TSearchThread::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void TSearchThread::Run()
{
    // Below normal priority, so the window stays quick while the disk is read.
    setpriority(PRIO_PROCESS, pid_t(gettid()), 5);
    SearchOutcome outcome;
    QElapsedTimer clock;
    clock.start();
    const DataFileOpen open = OpenDataFile(m_fileName);
    if (!open.source) {
        outcome.error = QStringLiteral("could not open file !");
    } else {
        ChunkedSearch search(*open.source, m_pattern, m_start);
        const ChunkedSearch::Hit hit = search.Next(&m_stop, m_onProgress);
        outcome.result = hit.offset;
        outcome.completed = !hit.stopped;
        if (hit.readFailed)
            outcome.error = QStringLiteral("could not read file !");
    }
    outcome.elapsed = std::uint32_t(clock.elapsed());
    m_onDone(outcome);
}

SearchRuns::~SearchRuns()
{
    StopAll();
    m_runs.clear(); // each joins
}

bool SearchRuns::Start(const QString &FileName, const QByteArray &Pattern, std::int64_t Start, Progress OnProgress,
                       Finished OnFinished)
{
    if (FileName.isEmpty() || Pattern.isEmpty())
        return false;
    auto run = std::make_unique<TSearchThread>(
        FileName, Pattern, Start, [this, OnProgress](std::int64_t chunks, std::int64_t done) {
            if (OnProgress)
                QMetaObject::invokeMethod(this, [OnProgress, chunks, done] { OnProgress(chunks, done); },
                                          Qt::QueuedConnection);
        });
    TSearchThread *thread = run.get();
    m_runs.push_back(std::move(run));
    // The outcome is handed over on this object's thread, where the run is joined and dropped;
    // a call still queued when this object goes is dropped with it.
    thread->Start([this, thread, OnFinished](const SearchOutcome &outcome) {
        QMetaObject::invokeMethod(
            this,
            [this, thread, OnFinished, outcome] {
                for (auto it = m_runs.begin(); it != m_runs.end(); ++it)
                    if (it->get() == thread) {
                        m_runs.erase(it); // joins: the thread has only its return left
                        break;
                    }
                if (OnFinished)
                    OnFinished(outcome);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void SearchRuns::StopAll()
{
    for (auto &run : m_runs)
        run->Stop();
}

} // namespace nibblet
