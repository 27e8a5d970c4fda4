#include "live/clWinProcList.h"

#include "platform/desktopwindows.h"
#include "platform/processlist.h"

TWinProcList::TWinProcList()
{
    Refresh();
}

void TWinProcList::Refresh()
{
    RefreshWindows();
    RefreshProcesses();
}

void TWinProcList::RefreshWindows()
{
    m_windows.clear();
    for (const platform::DesktopWindow &window : platform::listDesktopWindows(MaxTextLength)) {
        auto entry = std::make_unique<TWinListEntry>();
        entry->bVisible = window.visible;
        entry->sClassName = window.className;
        entry->sCaption = window.caption;
        entry->dwProcessId = window.pid;
        entry->sPath = window.pid ? GetProcessImagePath(window.pid) : QString();
        entry->hWnd = window.id;
        for (const platform::DesktopWindow &child : window.children)
            entry->Children.push_back({child.className, child.caption, child.id, entry.get(), child.visible});
        m_windows.push_back(std::move(entry));
    }
}

void TWinProcList::RefreshProcesses()
{
    m_processes.clear();
    // Every process counts: Linux has no idle-process record to leave out.
    for (const platform::ProcessInfo &process : platform::listProcesses()) {
        auto entry = std::make_unique<TProcListEntry>();
        entry->dwProcessId = process.pid;
        entry->dwParentId = process.parentPid;
        entry->dwTtyNr = process.ttyNr;
        entry->sPath = process.exePath;
        entry->sExeName = process.name;
        m_processes.push_back(std::move(entry));
    }
}

QString GetProcessImagePath(std::uint32_t ProcessId)
{
    return platform::processImagePath(ProcessId);
}
