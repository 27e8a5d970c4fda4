#include "viewer/engine/viewersetup.h"

namespace pagelyn {

TRoutinesSetup ViewerRoutinesSetup(const QString &ProgramFileName)
{
    QString name = ProgramFileName;
    // Only an extension a program file carries: a plain Linux name keeps all its letters.
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    name.replace(QLatin1Char('%'), QLatin1Char('_')); // the pattern's own placeholders stay the only ones
    TRoutinesSetup setup;
    setup.instanceKeyPattern = QStringLiteral("SOFTWARE\\Holmvardt\\Pagelyn\\v%1\\") + name + QStringLiteral("\\Inst%2");
    setup.appDataSubFolder = QStringLiteral("Pelgrane/Pagelyn");
    setup.instanceNo = [] { return 0; };
    return setup;
}

} // namespace pagelyn
