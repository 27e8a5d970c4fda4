#pragma once
// Starting another program with an argument list. No shell is involved, so blanks, quotes and
// shell characters in arguments reach the program exactly as given.
#include <QString>
#include <QStringList>

namespace platform {

// Starts program detached from this one (it keeps running when we end). A workingFolder that is
// empty keeps ours. False when it could not be started; pid then stays untouched.
bool startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder = {},
                  qint64 *pid = nullptr);

} // namespace platform
