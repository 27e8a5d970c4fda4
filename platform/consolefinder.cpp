#include "platform/consolefinder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>
#include <unistd.h>

namespace platform {

QStringList tmuxServerSockets()
{
    QStringList sockets;
    // Inside tmux, $TMUX is "socket,server pid,session".
    const QString inside = qEnvironmentVariable("TMUX").section(QLatin1Char(','), 0, 0);
    if (!inside.isEmpty())
        sockets << inside;
    QString base = qEnvironmentVariable("TMUX_TMPDIR");
    if (base.isEmpty())
        base = QStringLiteral("/tmp");
    const QDir folder(base + QStringLiteral("/tmux-") + QString::number(::getuid()));
    for (const QFileInfo &entry : folder.entryInfoList(QDir::System | QDir::Files, QDir::Name))
        if (!sockets.contains(entry.absoluteFilePath()))
            sockets << entry.absoluteFilePath();
    return sockets;
}

ConsoleFinder::ConsoleFinder(QStringList tmuxSockets, QString devRoot) : m_devRoot(std::move(devRoot))
{
    const QString tab = QStringLiteral("\t");
    for (const QString &socket : tmuxSockets) {
        const auto out = runTmux(socket, {QStringLiteral("list-panes"), QStringLiteral("-a"), QStringLiteral("-F"),
                                          QStringLiteral("#{pane_pid}\t#{pane_id}\t#{pane_title}")});
        if (!out)
            continue; // a stale socket: its server has ended
        for (const QByteArray &line : out->split('\n')) {
            const QStringList fields = QString::fromUtf8(line).split(tab);
            if (fields.size() == 3)
                m_panesByPid.emplace(fields[0].toUInt(), Pane{socket, fields[1], fields[2]});
        }
    }
}

std::optional<ConsoleLocation> ConsoleFinder::find(std::uint32_t pid,
                                                   const std::map<std::uint32_t, ProcessInfo> &processes) const
{
    const auto process = processes.find(pid);
    if (process == processes.end())
        return std::nullopt;
    // The pane runs a shell or the program itself; the program may be any descendant of it.
    std::set<std::uint32_t> seen;
    for (std::uint32_t p = pid; p > 1 && seen.insert(p).second;) {
        if (const auto pane = m_panesByPid.find(p); pane != m_panesByPid.end()) {
            const Pane &found = pane->second;
            return ConsoleLocation{ConsoleKind::TmuxPane, found.socket, found.id, found.id.mid(1).toUInt(),
                                   found.title};
        }
        const auto up = processes.find(p);
        if (up == processes.end())
            break;
        p = up->second.parentPid;
    }
    const QString vcsa = vcsaPathForTty(process->second.ttyNr, m_devRoot);
    if (!vcsa.isEmpty() && ::access(QFile::encodeName(vcsa).constData(), R_OK | W_OK) == 0) {
        const std::uint32_t number = process->second.ttyNr & 0xff;
        return ConsoleLocation{ConsoleKind::TextConsole, {}, vcsa, number, QStringLiteral("tty ") + QString::number(number)};
    }
    return std::nullopt;
}

QString vcsaPathForTty(std::uint32_t ttyNr, const QString &devRoot)
{
    const std::uint32_t major = (ttyNr >> 8) & 0xfff;
    const std::uint32_t minor = (ttyNr & 0xff) | ((ttyNr >> 12) & 0xfff00);
    if (major != 4 || minor < 1 || minor > 63)
        return {};
    return devRoot + QStringLiteral("/vcsa") + QString::number(minor);
}

} // namespace platform
