#include "multifileload.h"

#include "sharedforms/datadefs.h"
#include "engine/logloader.h"

#include <QFile>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Corvana64");

void showError(const QString &Text)
{
    MsgDialog(1, kTitle, Text, QStringLiteral("OK"), QString(), QString(), 0, 0, 0, 1);
}

TPickResult appendPicked(const QStringList &Picked, const TMultiFileLimits &Limits, bool newList)
{
    if (Picked.size() > Limits.ChunkSize) {
        showError(QStringLiteral("Number of Files exceeds the configured number of chunks!"));
        return {TPickResult::TooManyFiles, {}};
    }
    if (newList)
        ClearMultiFileList();
    for (const QString &path : Picked) {
        TMultiFileListEntry entry{path, 0};
        QString error;
        switch (CheckFileSizeLimit(path, entry.iSize, Limits.FileSize, &error)) {
        case TSizeCheck::Passed:
            MultiFileList.push_back(std::move(entry));
            break;
        case TSizeCheck::TooLarge:
            return {TPickResult::TooLarge, {}};
        case TSizeCheck::OpenFailed:
            return {TPickResult::OpenFailed, error};
        }
    }
    return {};
}

} // namespace

TSizeCheck CheckFileSizeLimit(const QString &FileName, std::int64_t &Size, std::int32_t FileSizeLimit,
                              QString *OpenError)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (OpenError)
            *OpenError = FileName + QStringLiteral(": ") + file.errorString();
        return TSizeCheck::OpenFailed;
    }
    Size = file.size();
    file.close();
    MultiFileTotalSize += Size;
    if (ExceedsGigabyteLimit(Size, FileSizeLimit) || ExceedsGigabyteLimit(MultiFileTotalSize, FileSizeLimit)) {
        showError(QStringLiteral("FileSize exceeds the configured size!"));
        return TSizeCheck::TooLarge;
    }
    return TSizeCheck::Passed;
}

void ClearMultiFileList()
{
    MultiFileList.clear();
}

TPickResult StartMultiFileList(const QStringList &Picked, const TMultiFileLimits &Limits)
{
    MultiFileTotalSize = 0;
    return appendPicked(Picked, Limits, true);
}

TPickResult AddToMultiFileList(const QStringList &Picked, const TMultiFileLimits &Limits)
{
    return appendPicked(Picked, Limits, false);
}

bool MoveMultiFileEntry(TMultiFileList &List, int Index, int Delta)
{
    const int target = Index + Delta;
    if (Index < 0 || Index >= int(List.size()) || target < 0 || target >= int(List.size())
        || (Delta != -1 && Delta != 1))
        return false;
    std::swap(List[std::size_t(Index)], List[std::size_t(target)]);
    return true;
}

void RemoveMultiFileEntries(TMultiFileList &List, std::vector<int> Indexes)
{
    std::sort(Indexes.begin(), Indexes.end(), std::greater<>());
    Indexes.erase(std::unique(Indexes.begin(), Indexes.end()), Indexes.end());
    for (const int index : Indexes)
        if (index >= 0 && index < int(List.size()))
            List.erase(List.begin() + index);
}
