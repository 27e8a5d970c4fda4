#include "filters/fltconfigsave.h"

#include "sharedforms/datadefs.h"
#include "engine/configlists.h"
#include "filters/fltconfigfile.h"

void ReportFilterFileFailure(const QString &Verb, const QString &FileName, const QString &Error)
{
    MsgDialog(1, QStringLiteral("Corvana64"), QStringLiteral("could not ") + Verb + QLatin1Char(' ') + FileName + QStringLiteral(":\r\n") + Error,
              QStringLiteral("OK"), QString(), QString(), 0, 0, 0, 1);
}

bool SaveFilterSlotsReported(const QString &FileName)
{
    QString error;
    if (SaveFilterConfigXml(FileName, FilterSlots, &error))
        return true;
    ReportFilterFileFailure(QStringLiteral("save"), FileName, error);
    return false;
}

bool SaveFilterFileListReported()
{
    QString error;
    if (SaveFilterFileList(FltListXmlFile, &error))
        return true;
    ReportFilterFileFailure(QStringLiteral("save"), FltListXmlFile, error);
    return false;
}
