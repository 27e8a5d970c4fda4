#include "viewer/engine/workfolder.h"

#include "routines/appfolders.h"
#include "platform/treedelete.h"

#include <QDir>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace pagelyn {

namespace {

bool processEnded(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Folders that viewers which ended without cleaning up (killed, crashed) left behind; only our
// own, and only those whose process is gone.
void removeFoldersOfEndedViewers(const QString &parent)
{
    static const QRegularExpression name(QStringLiteral("^view-(\\d+)-[A-Za-z0-9]{6}$"));
    const QDir dir(parent);
    for (const QString &entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QRegularExpressionMatch match = name.match(entry);
        struct stat info {};
        const QString path = dir.absoluteFilePath(entry);
        if (!match.hasMatch() || ::lstat(QFile::encodeName(path).constData(), &info) != 0 || info.st_uid != ::geteuid())
            continue;
        if (processEnded(match.captured(1).toLongLong()))
            platform::deleteTree(path);
    }
}

// mkdtemp makes the folder with mode 0700 and a name nobody else holds; the process id in the
// name tells later viewers whether its owner still runs.
QString makePrivateFolder(const QString &parent)
{
    if (parent.isEmpty() || !QDir().mkpath(parent))
        return {};
    removeFoldersOfEndedViewers(parent);
    QByteArray pattern = QFile::encodeName(
        QDir(parent).absoluteFilePath(QStringLiteral("view-%1-XXXXXX").arg(::getpid())));
    if (!mkdtemp(pattern.data()))
        return {};
    return QFile::decodeName(pattern) + QLatin1Char('/');
}

} // namespace

WorkFolder::WorkFolder(const QString &Parent)
{
    m_path = makePrivateFolder(Parent);
    if (m_path.isEmpty())
        m_path = makePrivateFolder(QDir::tempPath());
}

WorkFolder::~WorkFolder()
{
    if (IsValid())
        platform::deleteTree(m_path);
}

QString DefaultWorkFolderParent()
{
    const QString dataFolder = GetAppDataDir();
    return dataFolder.isEmpty() ? QString() : dataFolder + QStringLiteral("Temp/");
}

} // namespace pagelyn
