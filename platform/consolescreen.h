#pragma once
// The screen of a console that another process writes to, read from outside: a tmux pane, or a
// Linux text console through its /dev/vcsaN device. Each read takes the rows above the cursor
// that no earlier read returned, so output is seen once.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

enum class ConsoleKind : std::uint8_t { None, TmuxPane, TextConsole };

// Where a console is found: the tmux server's socket and pane ("%3"), or the vcsa device path.
struct ConsoleLocation
{
    ConsoleKind kind = ConsoleKind::None;
    QString server; // tmux socket path; empty for a text console
    QString target; // pane id or vcsa path
    std::uint32_t number = 0; // pane number or console number, shown in place of a window handle
    QString caption;          // pane title or "tty N"
    bool operator==(const ConsoleLocation &) const = default;
};

class ConsoleScreen
{
public:
    virtual ~ConsoleScreen() = default;
    // Whether the console is still there to be read.
    virtual bool exists() = 0;
    // The finished rows (those above the cursor row) not returned before, top to bottom, as the
    // console holds them (trailing blanks included); nothing when the console could not be read.
    virtual std::optional<std::vector<QByteArray>> takeFinishedRows() = 0;
};

// A tmux pane. The pane is never reset: rows already taken are forgotten by clearing the
// scroll-back in the same tmux command as the capture, so nothing printed in between is lost.
class TmuxPaneScreen final : public ConsoleScreen
{
public:
    TmuxPaneScreen(QString socketPath, QString paneId);
    bool exists() override;
    std::optional<std::vector<QByteArray>> takeFinishedRows() override;

private:
    QString m_socket, m_pane;
    std::int64_t m_taken = 0; // screen rows above this index were returned already
};

// A Linux text console through its vcsa device (or a file laid out like one: a header of rows,
// columns, cursor column and cursor row, then a character and an attribute byte per cell). Rows
// read are blanked and the cursor set to the top-left corner, as the console has no scroll-back.
class TextConsoleScreen final : public ConsoleScreen
{
public:
    explicit TextConsoleScreen(QString vcsaPath);
    bool exists() override;
    std::optional<std::vector<QByteArray>> takeFinishedRows() override;

private:
    QString m_path;
};

std::unique_ptr<ConsoleScreen> openConsoleScreen(const ConsoleLocation &location);

// Runs one tmux client command against the server at socketPath; its standard output, or nothing
// when tmux could not be run or failed.
std::optional<QByteArray> runTmux(const QString &socketPath, const QStringList &arguments);

} // namespace platform
