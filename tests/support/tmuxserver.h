#pragma once
// A tmux server of the test's own on a private socket, stopped when the object ends. The socket
// lies in TMUX_TMPDIR's "tmux-<uid>" folder of a temporary folder, so that the program's own
// search for tmux servers finds it while TMUX_TMPDIR points there.
#include "platform/consolescreen.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

class TestTmuxServer
{
public:
    // Starts the server with one session of one pane that runs program with arguments.
    TestTmuxServer(const QString &program, const QStringList &arguments, int width = 200, int height = 40)
    {
        m_socketFolder = m_base.filePath(QStringLiteral("tmux-") + QString::number(::getuid()));
        QDir().mkpath(m_socketFolder);
        QFile::setPermissions(m_socketFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_socket = QDir(m_socketFolder).filePath(QStringLiteral("test"));
        QStringList command{QStringLiteral("new-session"), QStringLiteral("-d"), QStringLiteral("-x"),
                            QString::number(width), QStringLiteral("-y"), QString::number(height), program};
        m_started = platform::runTmux(m_socket, command + arguments).has_value();
    }
    ~TestTmuxServer() { platform::runTmux(m_socket, {QStringLiteral("kill-server")}); }
    TestTmuxServer(const TestTmuxServer &) = delete;
    TestTmuxServer &operator=(const TestTmuxServer &) = delete;

    bool started() const { return m_started; }
    QString socket() const { return m_socket; }
    QString tmuxTmpDir() const { return m_base.path(); }
    QString paneId() const { return field(QStringLiteral("#{pane_id}")); }
    std::uint32_t panePid() const { return field(QStringLiteral("#{pane_pid}")).toUInt(); }
    platform::ConsoleLocation location() const
    {
        const QString id = paneId();
        return {platform::ConsoleKind::TmuxPane, m_socket, id, id.mid(1).toUInt(), field(QStringLiteral("#{pane_title}"))};
    }
    // What the pane shows (history and screen), trailing empty rows dropped.
    QStringList paneRows() const
    {
        const auto out = platform::runTmux(m_socket, {QStringLiteral("capture-pane"), QStringLiteral("-p"),
                                                      QStringLiteral("-S"), QStringLiteral("-"), QStringLiteral("-E"),
                                                      QStringLiteral("-")});
        QStringList rows = out ? QString::fromUtf8(*out).split(QLatin1Char('\n')) : QStringList();
        while (!rows.isEmpty() && rows.last().trimmed().isEmpty())
            rows.removeLast();
        return rows;
    }

private:
    QString field(const QString &format) const
    {
        const auto out = platform::runTmux(m_socket, {QStringLiteral("display-message"), QStringLiteral("-p"), format});
        return out ? QString::fromUtf8(out->trimmed()) : QString();
    }

    QTemporaryDir m_base;
    QString m_socketFolder, m_socket;
    bool m_started = false;
};
