#pragma once
// File searches in background threads. Each `TSearchThread` opens the file through its own
// handle and reports to the thread that started it; `SearchRuns` owns every running search of
// one grid, so side-by-side searches stay reachable and all are stopped and joined when it goes.
// No window is touched from a worker: an error travels in the outcome.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <thread>

namespace nibblet {

struct SearchOutcome
{
    std::int64_t result = -1; // offset of the hit, -1 for none
    bool completed = false;   // false when stopped
    QString error;            // not empty when the file could not be searched
    std::uint32_t elapsed = 0; // milliseconds
};

class TSearchThread
{
public:
    using Progress = std::function<void(std::int64_t Chunks, std::int64_t Done)>;
    using Done = std::function<void(const SearchOutcome &)>;

    // Both callbacks run on the search thread; OnDone once, last.
    TSearchThread(QString FileName, QByteArray Pattern, std::int64_t Start, Progress OnProgress);
    ~TSearchThread(); // stops and joins
    TSearchThread(const TSearchThread &) = delete;
    TSearchThread &operator=(const TSearchThread &) = delete;

    void Start(Done OnDone);
    void Stop() { m_stop = true; }
    void Join();

private:
    void Run();

    QString m_fileName;
    QByteArray m_pattern;
    std::int64_t m_start;
    Progress m_onProgress;
    Done m_onDone;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class SearchRuns : public QObject
{
    Q_OBJECT
public:
    using Progress = TSearchThread::Progress;
    using Finished = TSearchThread::Done;

    ~SearchRuns() override; // stops and joins every running search

    // Starts a search; OnProgress and OnFinished run on this object's thread. Nothing starts
    // without a file name or a pattern.
    bool Start(const QString &FileName, const QByteArray &Pattern, std::int64_t Start, Progress OnProgress,
               Finished OnFinished);
    void StopAll();
    int Running() const { return int(m_runs.size()); }

private:
    std::list<std::unique_ptr<TSearchThread>> m_runs;
};

} // namespace nibblet
