#include "routines/versionroutines.h"

#include "routines/guarded.h"
#include "platform/versioninfo.h"

#include <QFileInfo>

#include <optional>

namespace {

bool isProgramFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    // Canonical paths, so that a relative name or a link to the program counts as the program.
    const QString program = QFileInfo(platform::programFilePath()).canonicalFilePath();
    return !program.isEmpty() && QFileInfo(fileName).canonicalFilePath() == program;
}

TMyFileInfo toFileInfo(const platform::BuiltInVersionInfo &info)
{
    return {info.companyName,     info.fileDescription,  info.fileVersion, info.internalName,
            info.legalCopyright,  info.legalTrademarks,  info.originalFilename,
            info.productName,     info.productVersion,   info.comments};
}

std::optional<TMyFileInfo> programFileInfo()
{
    TMyFileInfo info;
    if (!GetVersionInfo(platform::programFilePath(), info))
        return std::nullopt;
    return info;
}

} // namespace

bool GetVersionInfo(const QString &FileName, TMyFileInfo &Info)
{
    return guarded(false, [&] {
        const platform::BuiltInVersionInfo *builtIn = platform::programVersionInfo();
        if (!builtIn || !isProgramFile(FileName))
            return false;
        Info = toFileInfo(*builtIn);
        return true;
    });
}

QString MajorVersionOf(const QString &FileVersion)
{
    const qsizetype dot = FileVersion.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : FileVersion.left(dot);
}

QString GetMajorVersion()
{
    return MajorVersionOf(GetFileVersionString());
}

QString GetFileVersionString()
{
    return guarded(QString(), [] {
        const std::optional<TMyFileInfo> info = programFileInfo();
        return info ? info->FileVersion : QString();
    });
}
