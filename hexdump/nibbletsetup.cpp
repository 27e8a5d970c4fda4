#include "hexdump/nibbletsetup.h"

#include "routines/appfolders.h"
#include "routines/routinessetup.h"

namespace nibblet {

void SetupNibbletRoutines()
{
    TRoutinesSetup setup;
    setup.instanceKeyPattern = QStringLiteral("SOFTWARE\\Pelgrane\\Nibblet\\v%1\\Inst%2");
    setup.appDataSubFolder = QStringLiteral("Pelgrane/Nibblet");
    setup.instanceNo = [] { return 0; };
    SetupRoutines(setup);
}

QString NibbletSettingsFile()
{
    const QString folder = GetAppDataDir();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("nibblet.ini");
}

} // namespace nibblet
