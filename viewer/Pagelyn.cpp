// The file viewer: shows one file at a time as a picture, in hex or as text, unpacking zip and
// gzip input first.
#include "routines/routinessetup.h"
#include "platform/versioninfo.h"
#include "viewer/engine/browsersetup.h"
#include "viewer/engine/commandline.h"
#include "viewer/engine/viewersetup.h"
#include "viewer/engine/workfolder.h"
#include "viewer/frm_pagelyn.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    (void)!::write(g_signalPipe[0], &byte, 1);
}

// A viewer ended by SIGTERM, SIGINT or SIGHUP leaves its event loop like one whose window was
// closed, so its work folder is removed as well.
void QuitOnTerminationSignals(QApplication &App)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &App);
    QObject::connect(notifier, &QSocketNotifier::activated, &App, [] {
        char byte = 0;
        (void)!::read(g_signalPipe[1], &byte, 1);
        QApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

// A fault that reaches the event loop is told, and the program goes on.
class ViewerApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            QMessageBox::critical(nullptr, QStringLiteral("ERROR"), QString::fromLocal8Bit(error.what()));
        } catch (...) {
            QMessageBox::critical(nullptr, QStringLiteral("ERROR"), QStringLiteral("Unknown error"));
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    pagelyn::PrepareBrowserEngine();
    ViewerApplication app(argc, argv);
    QuitOnTerminationSignals(app);
    QApplication::setApplicationName(QStringLiteral("Pagelyn"));
    SetupRoutines(pagelyn::ViewerRoutinesSetup(QFileInfo(platform::programFilePath()).fileName()));
    // Removed with everything in it when the program ends.
    const pagelyn::WorkFolder workFolder(pagelyn::DefaultWorkFolderParent());
    if (!workFolder.IsValid()) {
        QMessageBox::critical(nullptr, QStringLiteral("ERROR"), QStringLiteral("No work folder could be made."));
        return 1;
    }
    TPagelyn_Form form(workFolder.Path(), pagelyn::ParseViewerArguments(app.arguments().mid(1)));
    form.show();
    return app.exec();
}
