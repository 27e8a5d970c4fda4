#include "recentfiles.h"

#include "platform/regularfile.h"
#include "platform/savefile.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

void AddRecentFile(QStringList &List, const QString &Path)
{
    if (!List.contains(Path, Qt::CaseSensitive))
        List.prepend(Path);
    while (List.size() > MaxRecentFiles)
        List.removeLast();
}

void PromoteRecentFile(QStringList &List, const QString &Path)
{
    const qsizetype at = List.indexOf(Path);
    if (at > 0)
        List.swapItemsAt(0, at);
}

std::vector<TRecentFileRow> TakeExistingRecentFiles(QStringList &List)
{
    std::vector<TRecentFileRow> rows;
    QStringList kept;
    for (const QString &path : std::as_const(List)) {
        const QFileInfo info(path);
        if (!info.isFile())
            continue;
        rows.push_back({path, info.size(), info.lastModified()});
        kept.append(path);
    }
    List = std::move(kept);
    return rows;
}

std::optional<QStringList> ReadRecentFiles(const QString &FileName, QString *Error)
{
    const platform::OwnFileRead read = platform::readOwnFile(FileName);
    if (read.status == platform::OwnFileRead::Status::Missing)
        return QStringList();
    if (read.status == platform::OwnFileRead::Status::Refused) {
        if (Error)
            *Error = read.reason;
        return std::nullopt;
    }
    QStringList list;
    for (QByteArray line : read.content.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            list.append(QFile::decodeName(line));
    }
    return list;
}

bool WriteRecentFiles(const QString &FileName, const QStringList &List, QString *Error)
{
    QByteArray text;
    for (const QString &path : List) {
        if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')))
            continue;
        text += QFile::encodeName(path) + "\r\n";
    }
    return platform::replaceFileContents(FileName, text, Error);
}
