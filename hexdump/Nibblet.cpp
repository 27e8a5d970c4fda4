// The hex viewer Nibblet: shows one file or clipboard data as a hex or decimal grid.
#include "hexdump/frm_main.h"
#include "hexdump/nibbletsetup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Holmvardt Nibbleter"));
    nibblet::SetupNibbletRoutines();
    nibblet::TRMZ_MainForm window({nibblet::NibbletSettingsFile(), QApplication::arguments().mid(1)});
    window.show();
    return app.exec();
}
