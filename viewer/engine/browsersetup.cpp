#include "viewer/engine/browsersetup.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <unistd.h>

namespace pagelyn {

bool BrowserSandboxMustBeOff(unsigned EffectiveUid)
{
    return EffectiveUid == 0;
}

void PrepareBrowserEngine()
{
    if (BrowserSandboxMustBeOff(geteuid()) && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

namespace {

bool OpenGLWorks()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return false;
    context.doneCurrent();
    return true;
}

} // namespace

void ComposeWindowsThroughOpenGL()
{
    // Read by the widgets once, when the first window is made.
    if (!qEnvironmentVariableIsSet("QT_WIDGETS_RHI") && OpenGLWorks())
        qputenv("QT_WIDGETS_RHI", "1");
}

} // namespace pagelyn
