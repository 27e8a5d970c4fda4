#include "platform/consolescreen.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {

constexpr int TmuxTimeoutMs = 5000;
constexpr qint64 VcsaHeaderSize = 4;

} // namespace

std::optional<QByteArray> runTmux(const QString &socketPath, const QStringList &arguments)
{
    QProcess tmux;
    // -f /dev/null keeps a user's configuration from changing what the commands print.
    tmux.start(QStringLiteral("tmux"), QStringList{QStringLiteral("-f"), QStringLiteral("/dev/null"),
                                                   QStringLiteral("-S"), socketPath} + arguments);
    if (!tmux.waitForStarted(TmuxTimeoutMs) || !tmux.waitForFinished(TmuxTimeoutMs)) {
        tmux.kill();
        tmux.waitForFinished(TmuxTimeoutMs);
        return std::nullopt;
    }
    if (tmux.exitStatus() != QProcess::NormalExit || tmux.exitCode() != 0)
        return std::nullopt;
    return tmux.readAllStandardOutput();
}

TmuxPaneScreen::TmuxPaneScreen(QString socketPath, QString paneId)
    : m_socket(std::move(socketPath)), m_pane(std::move(paneId))
{
}

bool TmuxPaneScreen::exists()
{
    const auto out = runTmux(m_socket, {QStringLiteral("display-message"), QStringLiteral("-p"), QStringLiteral("-t"),
                                        m_pane, QStringLiteral("#{pane_id}")});
    return out && out->trimmed() == m_pane.toUtf8();
}

std::optional<std::vector<QByteArray>> TmuxPaneScreen::takeFinishedRows()
{
    // One command list is one snapshot: the server runs it without taking the pane's output in
    // between, so the numbers, the capture and the clearing of the scroll-back agree.
    const QString semicolon = QStringLiteral(";");
    const auto out = runTmux(m_socket, {QStringLiteral("display-message"), QStringLiteral("-p"), QStringLiteral("-t"),
                                        m_pane, QStringLiteral("#{history_size} #{cursor_y}"), semicolon,
                                        QStringLiteral("capture-pane"), QStringLiteral("-p"), QStringLiteral("-t"),
                                        m_pane, QStringLiteral("-S"), QStringLiteral("-"), QStringLiteral("-E"),
                                        QStringLiteral("-"), semicolon, QStringLiteral("clear-history"),
                                        QStringLiteral("-t"), m_pane});
    if (!out)
        return std::nullopt;
    QList<QByteArray> lines = out->split('\n');
    if (lines.isEmpty())
        return std::nullopt;
    const QList<QByteArray> header = lines.takeFirst().split(' ');
    if (header.size() != 2)
        return std::nullopt;
    const std::int64_t history = header[0].toLongLong(), cursorRow = header[1].toLongLong();
    const std::int64_t cursor = history + cursorRow; // the cursor row's index in history + screen
    // A screen the program cleared or reset starts again from its top.
    if (m_taken > cursor)
        m_taken = 0;
    std::vector<QByteArray> rows;
    for (std::int64_t r = m_taken; r < cursor && r < lines.size(); ++r)
        rows.push_back(lines[qsizetype(r)]);
    // The scroll-back is gone now; what stays taken is the screen above the cursor.
    m_taken = cursorRow;
    return rows;
}

TextConsoleScreen::TextConsoleScreen(QString vcsaPath) : m_path(std::move(vcsaPath)) {}

bool TextConsoleScreen::exists()
{
    const QFileInfo info(m_path);
    return info.exists() && info.isReadable() && info.isWritable();
}

std::optional<std::vector<QByteArray>> TextConsoleScreen::takeFinishedRows()
{
    QFile vcsa(m_path);
    if (!vcsa.open(QIODevice::ReadWrite))
        return std::nullopt;
    const QByteArray header = vcsa.read(VcsaHeaderSize);
    if (header.size() != VcsaHeaderSize)
        return std::nullopt;
    const int height = quint8(header[0]), width = quint8(header[1]);
    const int cursorRow = std::min<int>(quint8(header[3]), height);
    std::vector<QByteArray> rows;
    if (cursorRow == 0 || width == 0)
        return rows;
    const qint64 cells = qint64(width) * cursorRow;
    QByteArray screen = vcsa.read(cells * 2);
    if (screen.size() != cells * 2)
        return std::nullopt;
    for (int r = 0; r < cursorRow; ++r) {
        QByteArray row(width, ' ');
        for (int c = 0; c < width; ++c)
            row[c] = screen[2 * (qint64(r) * width + c)];
        rows.push_back(row);
    }
    // Blank the cells read, keeping their attributes, and put the cursor home.
    for (qint64 i = 0; i < cells; ++i)
        screen[2 * i] = ' ';
    const char home[2] = {0, 0};
    if (!vcsa.seek(VcsaHeaderSize) || vcsa.write(screen) != screen.size() || !vcsa.seek(2) || vcsa.write(home, 2) != 2)
        return std::nullopt;
    return rows;
}

std::unique_ptr<ConsoleScreen> openConsoleScreen(const ConsoleLocation &location)
{
    switch (location.kind) {
    case ConsoleKind::TmuxPane:
        return std::make_unique<TmuxPaneScreen>(location.server, location.target);
    case ConsoleKind::TextConsole:
        return std::make_unique<TextConsoleScreen>(location.target);
    case ConsoleKind::None:
        break;
    }
    return nullptr;
}

} // namespace platform
