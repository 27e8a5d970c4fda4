#pragma once
// A snapshot of the desktop for choosing a live source: the top-level windows with their child
// windows, and the running processes with their program files. It only collects.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct TWinListEntry;

struct TChildListEntry
{
    QString sClassName;
    QString sCaption;
    std::uint32_t hWnd = 0;
    const TWinListEntry *Owner = nullptr;
    bool bVisible = false;
};

struct TWinListEntry
{
    QString sClassName;
    QString sCaption;
    QString sPath;
    std::uint32_t hWnd = 0;
    std::uint32_t dwProcessId = 0;
    bool bVisible = false;
    std::vector<TChildListEntry> Children;
};

struct TProcListEntry
{
    QString sExeName;
    QString sPath;
    QString sConsoleCaption; // filled by the live source dialog
    std::uint32_t dwProcessId = 0;
    std::uint32_t hConsoleWnd = 0; // filled by the live source dialog
    std::uint32_t dwParentId = 0;
    std::uint32_t dwTtyNr = 0;
};

// Entries stay where they are until the next refresh of their list: callers that keep
// references rebuild their views after every refresh.
class TWinProcList
{
public:
    static constexpr int MaxTextLength = 499;

    TWinProcList(); // refreshes
    void Refresh();
    void RefreshWindows();
    void RefreshProcesses();
    const std::vector<std::unique_ptr<TWinListEntry>> &WindowList() const { return m_windows; }
    const std::vector<std::unique_ptr<TProcListEntry>> &ProcessList() const { return m_processes; }

private:
    std::vector<std::unique_ptr<TWinListEntry>> m_windows;
    std::vector<std::unique_ptr<TProcListEntry>> m_processes;
};

// The full path of a process's program file; empty when it cannot be had.
QString GetProcessImagePath(std::uint32_t ProcessId);
