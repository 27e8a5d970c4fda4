// The hex viewer Nibblet: shows one file or clipboard data as a hex or decimal grid.
#include "core/routines/appfolders.h"
#include "core/routines/routinessetup.h"
#include "hexdump/frm_main.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Holmvardt Nibbleter"));
    TRoutinesSetup setup;
    setup.instanceKeyPattern = QStringLiteral("SOFTWARE\\Pelgrane\\Nibblet\\v%1\\Inst%2");
    setup.appDataSubFolder = QStringLiteral("Pelgrane/Nibblet");
    SetupRoutines(setup);
    nibblet::NibbletStart start;
    // Without a data folder the settings are not saved: never into the current folder.
    const QString dataFolder = GetAppDataDir();
    if (!dataFolder.isEmpty())
        start.settingsFile = dataFolder + QStringLiteral("nibblet.ini");
    start.arguments = QApplication::arguments().mid(1);
    nibblet::TRMZ_MainForm window(start);
    window.show();
    return app.exec();
}
