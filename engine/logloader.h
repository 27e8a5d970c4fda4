#pragma once
// The road every log takes into the main view: the size, text and line-count checks with their
// questions, the new line store in TextList, and one record per line in LineRecords. The main
// window calls it, with hooks that show its questions and the wait window, and applies what it
// returns to its grid, caption, marks and status; without windows it runs as well.
#include "engine/datadefs.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class TTextList;
struct TMainSettings;

struct TLoadLimits
{
    std::int32_t FileSize = 4;  // gigabytes of 1,000,000,000 bytes
    std::int32_t MaxLines = 50; // millions of lines
};

struct TLoadOptions
{
    TLoadLimits Limits;
    bool Utf8Dec = false; // the store converts lines from Windows-1252
};

TLoadLimits LoadLimitsFrom(const TMainSettings &Settings);

// Whether Bytes, in gigabytes rounded to the nearest whole number (halves to the even one), is
// above LimitGB.
bool ExceedsGigabyteLimit(std::int64_t Bytes, std::int32_t LimitGB);

struct TTextFileProbe
{
    bool LikelyText = false; // no byte of 0x80 or above among the first 1000
    std::int64_t Size = 0;
};
// Empty, with Error, when the file cannot be opened or read.
std::optional<TTextFileProbe> IsLikelyTextFile(const QString &FileName, QString *Error = nullptr);

// Count records, record i for line i, holding the number of the active chunk that has the line;
// lines of no active chunk get chunk 0, which reads as an empty line.
void BuildLineRecords(TStringObjectArray &Records, const TTextList &Store, std::int64_t Count);
// Empties the array and gives its memory back.
void ClearLineRecords(TStringObjectArray &Records);
// Finishes a store whose chunk 1 was counted (TTextList::CountLines): builds its line index and
// one record per line, for chunk 1, in one parallel pass that writes each byte of both once.
void IndexLinesWithRecords(TTextList &Store, TStringObjectArray &Records);

enum class TLoadOutcome {
    Loaded,       // the store holds the file, perhaps with 0 lines
    Declined,     // nothing changed: a question was answered no, or there was nothing to load or write
    ProbeFailed,  // the file could not be read for the text test (see TLoadResult::Error): the view is as it was
    Busy,         // asked while another load was running: nothing done
    LinesRefused, // over the line limit and not wanted: no store
    NotOpened,    // the file vanished or cannot be read: an inactive store with no lines
    Failed,       // loading broke off: the error was shown; Rows tells what is left to show
};

struct TLoadResult
{
    TLoadOutcome Outcome = TLoadOutcome::Declined;
    std::int64_t Rows = 0; // the main grid's row count, equal to LineRecords.size()
    QString Error;         // ProbeFailed: the open error, for the application's error box
    QString ShownFile;     // the file the caption names; empty for pasted text

    // The old view is gone: the window applies Rows and resets what referred to the old lines.
    bool ViewReplaced() const
    {
        return Outcome != TLoadOutcome::Declined && Outcome != TLoadOutcome::ProbeFailed
               && Outcome != TLoadOutcome::Busy;
    }
};

struct TClearFileResult
{
    bool StoreExisted = false; // the line editor is to be hidden
    bool ViewCleared = false;  // the replace question was answered yes: the view was emptied
    std::optional<TLoadResult> Reopened;
};

// Runs one load at a time: a load asked for while another is letting events run (a message
// from another instance, say) is refused with Busy instead of freeing the store under it.
class TLogLoader
{
public:
    struct Hooks
    {
        // The old records and store are about to go: clear the slot bits and the filter result.
        std::function<void()> ReleasingView = {};
        // Lets pending events run while the wait window shows; user input must stay held back.
        // Unset: the application's events, without user input.
        std::function<void()> LetEventsRun = {};
        // Shows a question or an error and gives the button chosen (1 for the first caption's).
        // Unset: the installed responder answers, and without one every question counts as no.
        MsgDialogResponder Ask = {};
        // The wait window goes up while a file is mapped and indexed, and down again after.
        std::function<void()> WaitStarts = {};
        std::function<void()> WaitEnds = {};
    };

    TLogLoader();
    explicit TLogLoader(Hooks hooks);

    bool Busy() const { return m_busy; }

    // Checks, asks and loads one file into TextList and LineRecords.
    TLoadResult LoadFileIntoTextList(const QString &FileName, const TLoadOptions &Options);
    // The Open command's road: the recent list (before the reload question, so a refused reload
    // still records the path), the reload question for the file shown, then the load.
    TLoadResult OpenLogFile(const QString &FileName, bool AddToRecent, const TLoadOptions &Options);
    // Opens the first of the dropped files, with a warning when there were more.
    TLoadResult OpenDroppedFiles(const QStringList &Paths, const TLoadOptions &Options);
    // Loads the files in order as the chunks of one view; the store is marked multi-file when a
    // second file was added.
    TLoadResult LoadMultiFileList(const TMultiFileList &Files, const TLoadOptions &Options);
    // Shows pasted text: asks whether to paste (or to replace or add, when the view shows pasted
    // text already), writes the lines to a new ".txt" file in TempFolder and loads that.
    TLoadResult PasteText(const QString &Text, bool ViewShowsPaste, std::int64_t GridRows);
    // Asks whether the view may be replaced (no question without a store or while the main
    // window closes) and on yes empties it: no store, no records, no shown file.
    bool ConfirmReplaceContent(bool FileReplace, bool MainClosing);
    // Empties the opened file on disk after the replace question, then opens it again.
    TClearFileResult ClearOpenedFile(const TLoadOptions &Options);

private:
    class BusyScope;
    // Frees the records and the store, after the hook has let go of them.
    void releaseView();
    TLoadResult loadChecked(const QString &FileName, const TLoadOptions &Options);
    TLoadResult openLogFile(const QString &FileName, bool AddToRecent, const TLoadOptions &Options);
    bool confirmReplace(bool FileReplace, bool MainClosing);
    void letEventsRun();
    class WaitScope;
    std::int32_t ask(std::int32_t Type, const QString &Text, const QString &First, const QString &Second);
    // Only the first button counts as yes.
    bool askYes(std::int32_t Type, const QString &Text, const QString &No = QStringLiteral("Cancel"));
    void tell(std::int32_t Type, const QString &Text);

    Hooks m_hooks;
    bool m_busy = false;
};
