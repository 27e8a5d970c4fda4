#include "filters/fltconfigstore.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

TFltFileListEntry *FilterFileEntryByIdx(TFltFileList &List, std::int32_t Idx)
{
    const auto found = std::find_if(List.begin(), List.end(), [Idx](const auto &e) { return e->idx == Idx; });
    return found == List.end() ? nullptr : found->get();
}

TFltEntryRemoval RemoveFilterFileEntry(TFltFileList &List, std::int32_t Idx, const QString &InUseFileName,
                                       const QString &ConfigFolder, QString *Error)
{
    const auto found = std::find_if(List.begin(), List.end(), [Idx](const auto &e) { return e->idx == Idx; });
    if (found == List.end())
        return TFltEntryRemoval::NotFound;
    const QString fileName = (*found)->sFn;
    if (fileName == InUseFileName)
        return TFltEntryRemoval::InUse;
    if (IsOwnFilterConfigFile(fileName, ConfigFolder) && QFileInfo(fileName).isFile()) {
        QFile file(fileName);
        if (!file.remove()) {
            if (Error)
                *Error = file.errorString();
            return TFltEntryRemoval::FileNotRemoved;
        }
    }
    List.erase(found);
    return TFltEntryRemoval::Removed;
}
