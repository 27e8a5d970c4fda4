#pragma once
// The rules of choosing a live source, apart from the dialog: which processes own a console,
// which windows hold an edit or list control, and the live source record a choice gives.
#include "engine/datadefs.h"
#include "live/clWinProcList.h"
#include "platform/consolefinder.h"

#include <map>
#include <optional>

// Tests the processes of one snapshot for a console; it attaches to nothing.
class TConsoleDetector
{
public:
    explicit TConsoleDetector(const std::vector<std::unique_ptr<TProcListEntry>> &Processes,
                              const platform::ConsoleFinder &Finder = platform::ConsoleFinder());
    // Whether the process owns a console; fills the entry's console handle and caption.
    bool DetectConsoleProcess(TProcListEntry &Entry) const;
    std::optional<platform::ConsoleLocation> ConsoleOf(std::uint32_t ProcessId) const;

private:
    std::map<std::uint32_t, platform::ProcessInfo> m_processes;
    const platform::ConsoleFinder &m_finder;
};

bool IsEditOrListClass(const QString &ClassName);
// "0x" and eight hexadecimal digits.
QString HexId(std::uint32_t Value);
TLiveSrc ConsoleLiveSource(const TProcListEntry &Entry, const platform::ConsoleLocation &Console);
// Child: the chosen child window, or nullptr for the window itself.
TLiveSrc WindowLiveSource(const TWinListEntry &Window, const TChildListEntry *Child);
// Only console sources are read by the recorder.
bool IsRecordableSource(const TLiveSrc &Source);
// Whether the source's console or window is still there.
bool LiveSourceExists(const TLiveSrc &Source);
