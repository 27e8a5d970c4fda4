#include "sharedforms/instancecaption.h"

#include "sharedforms/datadefs.h"
#include "platform/versioninfo.h"

#include <QFileInfo>

QString InstanceCaption(const QString &Caption)
{
    return QLatin1Char('[') + QString::number(GetInstanceNo()) + QStringLiteral("] ") + Caption;
}

QString ProgramFolder()
{
    return QFileInfo(platform::programFilePath()).absolutePath() + QLatin1Char('/');
}
