#include "process.h"

#include <QProcess>

namespace platform {

bool startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder, qint64 *pid)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    qint64 started = 0;
    if (!process.startDetached(&started))
        return false;
    if (pid)
        *pid = started;
    return true;
}

} // namespace platform
