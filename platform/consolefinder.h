#pragma once
// Finds the console a process writes to, without touching it: a tmux pane whose program is the
// process or one of its ancestors, else the Linux text console that is its controlling terminal
// when its vcsa device may be read and written.
#include "platform/consolescreen.h"
#include "platform/processlist.h"

#include <QStringList>

#include <map>

namespace platform {

// The sockets of the tmux servers of this user: those in $TMUX_TMPDIR (or /tmp) under
// "tmux-<uid>", and the one of the tmux session we run in.
QStringList tmuxServerSockets();

// One snapshot of the consoles: it asks every tmux server once for its panes.
class ConsoleFinder
{
public:
    explicit ConsoleFinder(QStringList tmuxSockets = tmuxServerSockets(), QString devRoot = QStringLiteral("/dev"));
    // processes: the process list the ancestors are looked up in (by process ID).
    std::optional<ConsoleLocation> find(std::uint32_t pid, const std::map<std::uint32_t, ProcessInfo> &processes) const;

private:
    struct Pane
    {
        QString socket, id, title;
    };
    std::map<std::uint32_t, Pane> m_panesByPid;
    QString m_devRoot;
};

// The vcsa device of a controlling terminal that is a text console (/dev/ttyN, N 1 to 63).
QString vcsaPathForTty(std::uint32_t ttyNr, const QString &devRoot = QStringLiteral("/dev"));

} // namespace platform
