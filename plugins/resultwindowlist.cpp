#include "plugins/resultwindowlist.h"

#include <algorithm>

namespace {

// A viewer is asked to end first, and killed when it does not within this time.
constexpr int EndWaitMs = 1000;

void endProcess(QProcess &Process)
{
    if (Process.state() == QProcess::NotRunning)
        return;
    Process.terminate();
    if (!Process.waitForFinished(EndWaitMs)) {
        Process.kill();
        Process.waitForFinished(EndWaitMs);
    }
}

} // namespace

TResultWindowList::~TResultWindowList()
{
    CloseAll();
}

bool TResultWindowList::StartViewer(const QString &Program, const QStringList &Arguments, QString *Error)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(Program);
    process->setArguments(Arguments);
    // The viewer's own output is not ours to read.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(QIODevice::NotOpen);
    if (!process->waitForStarted()) {
        if (Error)
            *Error = process->errorString();
        return false;
    }
    m_entries.push_back({std::move(process), {}});
    return true;
}

void TResultWindowList::AddWindow(QObject *Window)
{
    m_entries.push_back({nullptr, Window});
}

void TResultWindowList::RemoveWindow(QObject *Window)
{
    std::erase_if(m_entries, [Window](const Entry &e) { return !e.process && e.window == Window; });
}

void TResultWindowList::Prune()
{
    std::erase_if(m_entries, [](const Entry &e) {
        return (e.process && e.process->state() == QProcess::NotRunning) || (!e.process && !e.window);
    });
}

void TResultWindowList::CloseAll()
{
    // Taken out first: a window freed here must not find itself still listed.
    std::vector<Entry> entries = std::move(m_entries);
    m_entries.clear();
    for (Entry &entry : entries) {
        if (entry.process)
            endProcess(*entry.process);
        else if (entry.window)
            delete entry.window.data();
    }
}

std::size_t TResultWindowList::ProgramCount() const
{
    return std::size_t(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return bool(e.process); }));
}

std::vector<qint64> TResultWindowList::RunningProgramIds() const
{
    std::vector<qint64> ids;
    for (const Entry &entry : m_entries)
        if (entry.process && entry.process->state() != QProcess::NotRunning)
            ids.push_back(entry.process->processId());
    return ids;
}
