#include "routines/appfolders.h"

#include "routines/guarded.h"
#include "routines/routinessetup.h"
#include "platform/folders.h"
#include "platform/treedelete.h"

#include <QDir>

namespace {

// base + "/" + sub folder, created when missing; empty when it cannot be made.
QString madeFolder(const QString &base, const QString &subFolder)
{
    if (base.isEmpty())
        return {};
    const QString folder = base + QLatin1Char('/') + subFolder;
    if (!QDir().mkpath(folder))
        return {};
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString GetAppDataDir()
{
    return guarded(QString(), [] {
        const QString &subFolder = RoutinesSetup().appDataSubFolder;
        const QString inSettings = madeFolder(platform::userConfigFolder(), subFolder);
        return inSettings.isEmpty() ? madeFolder(platform::userProfileFolder(), subFolder) : inSettings;
    });
}

bool DeleteDirectory(QObject *Owner, const QString &Folder)
{
    Q_UNUSED(Owner);
    // The tree delete refuses a missing folder, a link in the folder's place and the root.
    return guarded(false, [&] { return platform::deleteTree(Folder); });
}
