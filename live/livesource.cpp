#include "live/livesource.h"

#include "platform/desktopwindows.h"
#include "platform/processlist.h"

TConsoleDetector::TConsoleDetector(const std::vector<std::unique_ptr<TProcListEntry>> &Processes,
                                   const platform::ConsoleFinder &Finder)
    : m_finder(Finder)
{
    for (const auto &entry : Processes)
        m_processes.emplace(entry->dwProcessId, platform::ProcessInfo{entry->dwProcessId, entry->dwParentId,
                                                                      entry->sExeName, entry->sPath, entry->dwTtyNr});
}

std::optional<platform::ConsoleLocation> TConsoleDetector::ConsoleOf(std::uint32_t ProcessId) const
{
    if (ProcessId == 0)
        return std::nullopt;
    return m_finder.find(ProcessId, m_processes);
}

bool TConsoleDetector::DetectConsoleProcess(TProcListEntry &Entry) const
{
    const auto console = ConsoleOf(Entry.dwProcessId);
    if (!console)
        return false;
    Entry.hConsoleWnd = console->number;
    Entry.sConsoleCaption = console->caption;
    return true;
}

bool IsEditOrListClass(const QString &ClassName)
{
    const QString upper = ClassName.toUpper();
    return upper.contains(QStringLiteral("EDIT")) || upper.contains(QStringLiteral("LISTBOX"));
}

QString HexId(std::uint32_t Value)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(Value, 8, 16, QLatin1Char('0')).toUpper();
}

TLiveSrc ConsoleLiveSource(const TProcListEntry &Entry, const platform::ConsoleLocation &Console)
{
    TLiveSrc source;
    source.dwProcessId = Entry.dwProcessId;
    source.hSrcWnd = Console.number;
    source.sProcessName = Entry.sExeName;
    source.sCaption = Console.caption;
    source.bConsole = true;
    source.Console = Console;
    return source;
}

TLiveSrc WindowLiveSource(const TWinListEntry &Window, const TChildListEntry *Child)
{
    TLiveSrc source;
    source.hSrcWnd = Window.hWnd;
    if (Child)
        source.hChildWnd = Child->hWnd;
    return source;
}

bool IsRecordableSource(const TLiveSrc &Source)
{
    return Source.bConsole && Source.dwProcessId > 0 && Source.Console.kind != platform::ConsoleKind::None;
}

bool LiveSourceExists(const TLiveSrc &Source)
{
    if (Source.bConsole) {
        const auto screen = platform::openConsoleScreen(Source.Console);
        return screen && screen->exists() && platform::processAlive(Source.dwProcessId);
    }
    return platform::desktopWindowExists(Source.hSrcWnd);
}
