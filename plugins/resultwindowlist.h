#pragma once
// The open result windows of an instance: built-in viewer windows and result viewer programs
// started for results, in the order they were opened, so that the one-result-at-a-time mode
// and the main window's closing can end them. Each entry holds one of the two.
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>

#include <memory>
#include <vector>

class TResultWindowList
{
public:
    TResultWindowList() = default;
    ~TResultWindowList();
    TResultWindowList(const TResultWindowList &) = delete;
    TResultWindowList &operator=(const TResultWindowList &) = delete;

    // Starts Program with Arguments (no shell) and lists it; false with Error when it did not start.
    bool StartViewer(const QString &Program, const QStringList &Arguments, QString *Error = nullptr);
    void AddWindow(QObject *Window);
    // A window that closes takes itself out.
    void RemoveWindow(QObject *Window);
    // Drops the programs that have ended.
    void Prune();
    // Frees every window, ends every program still running, and empties the list.
    void CloseAll();

    std::size_t Count() const { return m_entries.size(); }
    std::size_t ProgramCount() const;
    // The process ids of the listed programs still running.
    std::vector<qint64> RunningProgramIds() const;

private:
    struct Entry
    {
        std::unique_ptr<QProcess> process;
        QPointer<QObject> window;
    };
    std::vector<Entry> m_entries;
};
