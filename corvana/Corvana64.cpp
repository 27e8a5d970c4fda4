// The program body of Corvana64: binds the IPC library, takes the instance number, creates the
// windows and runs the event loop; on the way out it releases everything in reverse order.
#include "sharedforms/datadefs.h"
#include "corvana/instancestart.h"
#include "corvana/main.h"
#include "corvana/mainforms.h"
#include "routines/formplacement.h"
#include "routines/routinessetup.h"
#include "ipc/channel/channelserver.h"
#include "live/ipcbinding.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

#ifdef CORVANA_TEST_HOOKS
#include "corvana/testhooks.h"
#endif

namespace {

const QString kTitle = QStringLiteral("Corvana64");

// Exceptions must not cross Qt's event loop; the one that reaches it is shown and the program
// goes on.
class TCorvanaApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            ShowGeneralError(QString::fromLocal8Bit(error.what()));
        } catch (...) {
            ShowGeneralError(QStringLiteral("unknown exception"));
        }
        return false;
    }
};

void plainMessageBox(const QString &text)
{
#ifdef CORVANA_TEST_HOOKS
    if (testhooks::answerPlainMessage(kTitle, text))
        return;
#endif
    QMessageBox box(QMessageBox::NoIcon, kTitle, text, QMessageBox::Ok);
    box.exec();
}

int runProgram(TCorvanaApplication &app)
{
    const QStringList params = app.arguments().mid(1);
    TInstanceStart start = InitInstanceAndPaths(params);
    if (!start.ErrorMessage.isEmpty())
        plainMessageBox(start.ErrorMessage);
    if (InstanceNo < 1)
        plainMessageBox(InstanceRefusalMessage(InstanceNo));
    if (!start.CanRun())
        return 1;

    TFormSet forms = CreateForms(std::move(start.Marker), params);
#ifdef CORVANA_TEST_HOOKS
    testhooks::attach(*Main_Form);
#endif
    Main_Form->show();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    BindIpcLibrary();
    int result = 1;
    {
        TCorvanaApplication app(argc, argv);
        app.setQuitOnLastWindowClosed(false);
        TRoutinesSetup setup;
        setup.instanceNo = [] { return GetInstanceNo(); };
        SetupRoutines(setup);
#ifdef CORVANA_TEST_HOOKS
        testhooks::install();
#endif
        try {
            result = runProgram(app);
        } catch (...) {
            plainMessageBox(QStringLiteral("Corvana64 - general application error"));
        }
        // Every window is gone by now, so their destroy handlers still found the paths.
        FreeSharedGlobals();
        ReleaseInstanceRegKey();
    }
    UnbindIpcLibrary();
    return result;
}
