#pragma once
// The viewer's command line: "-f" followed by the file to show (the last one wins), "-mx"
// accepted without effect; both matched exactly, everything else ignored.
#include <QString>
#include <QStringList>

namespace pagelyn {

struct ViewerArguments
{
    QString file;
    bool fileNamed = false;
};

// Arguments without the program name.
ViewerArguments ParseViewerArguments(const QStringList &Arguments);

} // namespace pagelyn
