#include "viewer/engine/browsersetup.h"

#include <QCoreApplication>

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

} // namespace pagelyn
