#include "logloader.h"

#include "engine/clTextList.h"
#include "engine/mainsettings.h"
#include "engine/recentfiles.h"
#include "engine/tickcount.h"
#include "platform/lineindex.h"
#include "platform/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

const QString kTitle = QStringLiteral("Corvana64");
const QString kYes = QStringLiteral("Yes");
const QString kOK = QStringLiteral("OK");

// Message box types.
constexpr std::int32_t kWarning = 0, kError = 1, kInformation = 2, kConfirmation = 3;

constexpr std::int64_t kTextTestBytes = 1000;
constexpr std::int64_t kBytesPerGigabyte = 1'000'000'000;

const QString kNotOpened = QStringLiteral("File could not be opened !");
const QString kClipboardNotOpened = QStringLiteral("Clipboard could not be opened !");

// The lines of bytes, as the line store splits them, each ended by CR LF.
QByteArray crlfLines(QByteArrayView bytes)
{
    const char *const end = bytes.data() + bytes.size();
    const platform::LineIndex index = platform::buildLineIndex(bytes.data(), std::uint64_t(bytes.size()));
    QByteArray text;
    text.reserve(bytes.size() + qsizetype(index.starts.size()) * 2);
    for (std::uint64_t i = 0; i < index.starts.size(); ++i) {
        const char *start = bytes.data() + index.starts[i];
        text.append(start, platform::findLineEnd(start, end) - start).append("\r\n");
    }
    return text;
}

// A descriptor closed at the end of the scope.
class FileHandle
{
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

TLoadLimits LoadLimitsFrom(const TMainSettings &Settings)
{
    return {Settings.FileSize, Settings.MaxLines};
}

bool ExceedsGigabyteLimit(std::int64_t Bytes, std::int32_t LimitGB)
{
    // In integers, so that 4,500,000,000 bytes are exactly a half.
    const std::int64_t whole = Bytes / kBytesPerGigabyte;
    const std::int64_t rest = Bytes % kBytesPerGigabyte;
    const bool roundUp = rest > kBytesPerGigabyte / 2 || (rest == kBytesPerGigabyte / 2 && whole % 2 == 1);
    return whole + (roundUp ? 1 : 0) > LimitGB;
}

std::optional<TTextFileProbe> IsLikelyTextFile(const QString &FileName, QString *Error)
{
    // A FIFO or device would block the GUI thread or never end: refused before it is opened.
    const platform::RegularFileOpen opened = platform::openRegularFile(FileName);
    QFile file;
    if (opened.status != platform::RegularFileOpen::Status::Opened
        || !file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (opened.fd >= 0)
            ::close(opened.fd);
        if (Error)
            *Error = FileName + QStringLiteral(": ") + (opened.fd >= 0 ? file.errorString() : opened.reason());
        return std::nullopt;
    }
    TTextFileProbe probe;
    probe.Size = file.size();
    const QByteArray head = file.read(std::min(kTextTestBytes, probe.Size));
    if (head.isNull() && file.error() != QFileDevice::NoError) {
        if (Error)
            *Error = FileName + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    probe.LikelyText = std::none_of(head.begin(), head.end(), [](char c) { return (unsigned char)c >= 0x80; });
    return probe;
}

void BuildLineRecords(TStringObjectArray &Records, const TTextList &Store, std::int64_t Count)
{
    ClearLineRecords(Records);
    const std::int64_t n = std::max<std::int64_t>(Count, 0);
    Records.reserve(std::size_t(n)); // from empty, so the capacity is exactly n
    platform::adviseHugePages(Records.data(), std::size_t(n) * sizeof(TStringObject));
    Records.resize(std::size_t(n));
    TStringObject *const records = Records.data();
    for (std::int64_t i = 0; i < n; ++i)
        records[i].iLine = std::int32_t(i);
    for (std::int32_t chunk = 1; chunk <= Store.NoOfFiles(); ++chunk) {
        if (!Store.IsChunkActive(chunk))
            continue;
        const std::int64_t first = std::clamp<std::int64_t>(Store.ChunkFirstLine(chunk), 0, n);
        const std::int64_t last = std::clamp<std::int64_t>(first + Store.ChunkLineCount(chunk), 0, n);
        for (std::int64_t i = first; i < last; ++i)
            records[i].iChunk = chunk;
    }
}

void ClearLineRecords(TStringObjectArray &Records)
{
    TStringObjectArray().swap(Records);
}

void IndexLinesWithRecords(TTextList &Store, TStringObjectArray &Records)
{
    ClearLineRecords(Records);
    AssignUnset(Records, std::size_t(std::max<std::int64_t>(Store.Count(), 0)));
    platform::adviseHugePages(Records.data(), Records.size() * sizeof(TStringObject));
    TStringObject *const records = Records.data();
    Store.IndexLines([records](std::uint64_t first, std::uint64_t count) {
        for (std::uint64_t line = first; line < first + count; ++line)
            records[line] = {std::int32_t(line), 0, 0, 0, 1};
    });
    // Fewer lines when bytes vanished between counting and indexing.
    Records.resize(std::size_t(Store.Count()));
}

// The wait window's level for one scope, so every way out takes it down.
class TLogLoader::WaitScope
{
public:
    explicit WaitScope(const Hooks &hooks) : m_hooks(hooks)
    {
        if (m_hooks.WaitStarts)
            m_hooks.WaitStarts();
    }
    ~WaitScope() { close(); }
    WaitScope(const WaitScope &) = delete;
    WaitScope &operator=(const WaitScope &) = delete;
    // Takes the wait window down now, before a message is shown.
    void close()
    {
        if (std::exchange(m_open, false) && m_hooks.WaitEnds)
            m_hooks.WaitEnds();
    }

private:
    const Hooks &m_hooks;
    bool m_open = true;
};

// Marks the loader busy for one public call.
class TLogLoader::BusyScope
{
public:
    explicit BusyScope(bool &busy) : m_busy(busy), m_entered(!busy) { m_busy = true; }
    ~BusyScope()
    {
        if (m_entered)
            m_busy = false;
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
    // False when another call was running already.
    bool entered() const { return m_entered; }

private:
    bool &m_busy;
    bool m_entered;
};

TLogLoader::TLogLoader() = default;

TLogLoader::TLogLoader(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

std::int32_t TLogLoader::ask(std::int32_t Type, const QString &Text, const QString &First, const QString &Second)
{
    const MsgDialogQuestion question{Type, kTitle, Text, First, Second, QString(), 0, 0, 0, 1};
    return m_hooks.Ask ? m_hooks.Ask(question) : AnswerByResponder(question);
}

bool TLogLoader::askYes(std::int32_t Type, const QString &Text, const QString &No)
{
    return ask(Type, Text, kYes, No) == 1;
}

void TLogLoader::tell(std::int32_t Type, const QString &Text)
{
    ask(Type, Text, kOK, QString());
}

void TLogLoader::letEventsRun()
{
    if (m_hooks.LetEventsRun)
        m_hooks.LetEventsRun();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TLogLoader::releaseView()
{
    if (m_hooks.ReleasingView)
        m_hooks.ReleasingView();
    ClearLineRecords(LineRecords);
    delete std::exchange(TextList, nullptr);
}

TLoadResult TLogLoader::loadChecked(const QString &FileName, const TLoadOptions &Options)
{
    const TLoadResult unchanged{TLoadOutcome::Declined, std::int64_t(LineRecords.size()), {}, {}};
    QString error;
    const std::optional<TTextFileProbe> probe = IsLikelyTextFile(FileName, &error);
    if (!probe)
        return {TLoadOutcome::ProbeFailed, unchanged.Rows, error, {}};
    if (ExceedsGigabyteLimit(probe->Size, Options.Limits.FileSize)
        && !askYes(kWarning, QStringLiteral("File-size exceeds the configured max. FileSize - anyway loading")))
        return unchanged;
    if (!probe->LikelyText && !askYes(kWarning, QStringLiteral("Perhaps not a text-file - loading anyway?")))
        return unchanged;

    try {
        releaseView();
        TextList = new TTextList(FileName);
        TextList->SetUtf8Dec(Options.Utf8Dec);
        if (!TextList->Active()) {
            tell(kError, kNotOpened);
            return {TLoadOutcome::NotOpened, 0, {}, FileName};
        }
        {
            WaitScope wait(m_hooks);
            letEventsRun();
            // Counted before anything is indexed, so that a refused file never took the memory.
            TextList->CountLines();
            if (TextList->Count() > std::int64_t(Options.Limits.MaxLines) * 1'000'000
                && !askYes(kWarning, QStringLiteral("Line counter exceeds the configured max. Lines - anyway loading?"))) {
                delete std::exchange(TextList, nullptr);
                return {TLoadOutcome::LinesRefused, 0, {}, FileName};
            }
            IndexLinesWithRecords(*TextList, LineRecords);
            if (!TextList->LoadError().isEmpty()) {
                // A file that has bytes but no lines could not be mapped: say so rather than show it empty.
                ClearLineRecords(LineRecords);
                wait.close();
                tell(kError, kNotOpened + QStringLiteral("\r\n") + TextList->LoadError());
                return {TLoadOutcome::Failed, 0, {}, FileName};
            }
        }
        return {TLoadOutcome::Loaded, std::int64_t(LineRecords.size()), {}, FileName};
    } catch (const std::exception &) {
        ClearLineRecords(LineRecords);
        tell(kError, kNotOpened);
        return {TLoadOutcome::Failed, 0, {}, FileName};
    }
}

TLoadResult TLogLoader::LoadFileIntoTextList(const QString &FileName, const TLoadOptions &Options)
{
    const BusyScope busy(m_busy);
    if (!busy.entered())
        return {TLoadOutcome::Busy, std::int64_t(LineRecords.size()), {}, {}};
    return loadChecked(FileName, Options);
}

TLoadResult TLogLoader::OpenLogFile(const QString &FileName, bool AddToRecent, const TLoadOptions &Options)
{
    const BusyScope busy(m_busy);
    if (!busy.entered())
        return {TLoadOutcome::Busy, std::int64_t(LineRecords.size()), {}, {}};
    return openLogFile(FileName, AddToRecent, Options);
}

TLoadResult TLogLoader::openLogFile(const QString &FileName, bool AddToRecent, const TLoadOptions &Options)
{
    if (AddToRecent)
        AddRecentFile(RecentFiles, FileName);
    if (FileName == CurrentFileName
        && !askYes(kConfirmation, QStringLiteral("File already loaded - do you want to reload?"), QStringLiteral("No")))
        return {TLoadOutcome::Declined, std::int64_t(LineRecords.size()), {}, {}};
    // The shown file changes only with the view, so a declined load keeps the old name.
    const QString previous = std::exchange(CurrentFileName, FileName);
    TLoadResult result = loadChecked(FileName, Options);
    if (!result.ViewReplaced())
        CurrentFileName = previous;
    return result;
}

TLoadResult TLogLoader::OpenDroppedFiles(const QStringList &Paths, const TLoadOptions &Options)
{
    const BusyScope busy(m_busy);
    const TLoadResult unchanged{TLoadOutcome::Declined, std::int64_t(LineRecords.size()), {}, {}};
    if (!busy.entered())
        return {TLoadOutcome::Busy, unchanged.Rows, {}, {}};
    if (Paths.isEmpty())
        return unchanged;
    if (Paths.size() > 1)
        tell(kWarning, QStringLiteral("Only one file will be opened"));
    const QString &path = Paths.first();
    if (!QFileInfo(path).isFile()) {
        tell(kError, QStringLiteral("File could not be opened"));
        return unchanged;
    }
    const QString previous = std::exchange(CurrentFileName, path);
    TLoadResult result = loadChecked(path, Options);
    if (!result.ViewReplaced())
        CurrentFileName = previous;
    AddRecentFile(RecentFiles, path);
    return result;
}

TLoadResult TLogLoader::LoadMultiFileList(const TMultiFileList &Files, const TLoadOptions &Options)
{
    const BusyScope busy(m_busy);
    if (!busy.entered())
        return {TLoadOutcome::Busy, std::int64_t(LineRecords.size()), {}, {}};
    if (Files.empty())
        return {TLoadOutcome::Declined, std::int64_t(LineRecords.size()), {}, {}};
    const QString &first = Files.front().sFn;
    TLoadResult result{TLoadOutcome::Loaded, 0, {}, first};
    WaitScope wait(m_hooks);
    try {
        releaseView();
        // The view is no longer the file shown before, nor any one file alone.
        CurrentFileName.clear();
        TextList = new TTextList(first);
        TextList->SetUtf8Dec(Options.Utf8Dec);
        if (!TextList->Active()) {
            wait.close();
            tell(kError, kNotOpened);
            return {TLoadOutcome::NotOpened, 0, {}, first};
        }
        letEventsRun();
        TextList->Load();
        QString failure = TextList->LoadError().isEmpty() ? QString() : first + QStringLiteral("\r\n") + TextList->LoadError();
        for (std::size_t i = 1; i < Files.size() && failure.isEmpty(); ++i) {
            letEventsRun();
            const TChunkAddResult added = TextList->AddFile(Files[i].sFn);
            TextList->SetMultiFiles(true);
            if (added.Status == TChunkAddResult::Failed)
                failure = Files[i].sFn + QStringLiteral("\r\n") + added.Error;
        }
        // What was loaded before a failure is shown.
        BuildLineRecords(LineRecords, *TextList, TextList->Count());
        result.Rows = std::int64_t(LineRecords.size());
        if (!failure.isEmpty()) {
            wait.close();
            tell(kError, kNotOpened + QStringLiteral("\r\n") + failure);
            result.Outcome = TLoadOutcome::Failed;
        }
        return result;
    } catch (const std::exception &) {
        ClearLineRecords(LineRecords);
        wait.close();
        tell(kError, kNotOpened);
        return {TLoadOutcome::Failed, 0, {}, first};
    }
}

TLoadResult TLogLoader::PasteText(const QString &Text, bool ViewShowsPaste, std::int64_t GridRows)
{
    const BusyScope busy(m_busy);
    const TLoadResult unchanged{TLoadOutcome::Declined, std::int64_t(LineRecords.size()), {}, {}};
    if (!busy.entered())
        return {TLoadOutcome::Busy, unchanged.Rows, {}, {}};
    bool add = false;
    if (ViewShowsPaste)
        add = ask(kConfirmation, QStringLiteral("Do you want to relpace or add the content from the Clipboard?"),
                  QStringLiteral("Replace"), QStringLiteral("Add"))
              != 1;
    else if (GridRows > 1 && !askYes(kConfirmation, QStringLiteral("Do you want to paste the content from the Clipboard?")))
        return unchanged;

    try {
        QByteArray content;
        if (add && TextList && QFileInfo(TextList->FileName()).isFile()) {
            QFile old(TextList->FileName());
            if (!old.open(QIODevice::ReadOnly)) {
                tell(kError, kClipboardNotOpened);
                return unchanged;
            }
            content = crlfLines(old.readAll());
        }
        content += crlfLines(Text.toUtf8());
        // Written before the old view goes, so a full disk leaves the view as it was.
        const QString path = QDir(TempFolder).filePath(QString::number(GetTickCount64()) + QStringLiteral(".txt"));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
            tell(kError, kClipboardNotOpened);
            return unchanged;
        }
        content.clear();

        CurrentFileName.clear();
        releaseView();
        TextList = new TTextList(path);
        if (!TextList->Active()) {
            tell(kError, kClipboardNotOpened);
            return {TLoadOutcome::NotOpened, 0, {}, {}};
        }
        TextList->Load();
        BuildLineRecords(LineRecords, *TextList, TextList->Count());
        return {TLoadOutcome::Loaded, std::int64_t(LineRecords.size()), {}, {}};
    } catch (const std::exception &) {
        ClearLineRecords(LineRecords);
        tell(kError, kClipboardNotOpened);
        return {TLoadOutcome::Failed, 0, {}, {}};
    }
}

bool TLogLoader::ConfirmReplaceContent(bool FileReplace, bool MainClosing)
{
    const BusyScope busy(m_busy);
    return busy.entered() && confirmReplace(FileReplace, MainClosing);
}

bool TLogLoader::confirmReplace(bool FileReplace, bool MainClosing)
{
    if (TextList && !MainClosing
        && !askYes(kConfirmation, FileReplace ? QStringLiteral("The current loaded file will be replaced! Are you sure?")
                                              : QStringLiteral("Do you want to replace the current content?")))
        return false;
    CurrentFileName.clear();
    releaseView();
    return true;
}

TClearFileResult TLogLoader::ClearOpenedFile(const TLoadOptions &Options)
{
    TClearFileResult result;
    const BusyScope busy(m_busy);
    if (!busy.entered() || !TextList)
        return result;
    result.StoreExisted = true;
    const QString path = TextList->FileName();
    if (!QFileInfo(path).isFile())
        return result;
    // Opened without truncating: the file keeps every byte until the question is answered yes.
    const FileHandle file(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC));
    if (file.get() < 0)
        tell(kInformation, QStringLiteral("clear file not possible"));
    if (!confirmReplace(true, false))
        return result;
    result.ViewCleared = true;
    // Our own mapping of the file is gone with the store, so truncating cannot fault it.
    if (file.get() >= 0 && ::ftruncate(file.get(), 0) != 0)
        tell(kInformation, QStringLiteral("clear file not possible"));
    result.Reopened = openLogFile(path, true, Options);
    return result;
}
