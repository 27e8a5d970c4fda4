#include "viewer/engine/workfolder.h"

#include "core/routines/appfolders.h"
#include "platform/treedelete.h"

#include <QDir>

#include <cstdlib>

namespace pagelyn {

namespace {

// mkdtemp makes the folder with mode 0700 and a name nobody else holds.
QString makePrivateFolder(const QString &parent)
{
    if (parent.isEmpty() || !QDir().mkpath(parent))
        return {};
    QByteArray pattern = QFile::encodeName(QDir(parent).absoluteFilePath(QStringLiteral("view-XXXXXX")));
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
