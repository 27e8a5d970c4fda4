// Skiffet: started by a program of the suite with "-f" and its hand-over file; checks for an
// update of that program and, when the user wants it, downloads and starts the new setup.
#include "downloader/frm_download.h"
#include "downloader/handover.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString configFile = downloader::ReadConfigFileOption(app.arguments());
    // Without its hand-over file there is nothing to do and nobody to tell.
    if (configFile.isEmpty() || !QFileInfo(configFile).isFile())
        return 0;
    // Dialogs come and go while the window is still hidden; the window's close ends the program.
    app.setQuitOnLastWindowClosed(false);
    downloader::TSkiffetStart start;
    start.ConfigFile = configFile;
    TDownloader_Form form(start);
    if (form.Ended())
        return 0;
    QObject::connect(&form, &TDownloader_Form::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}
