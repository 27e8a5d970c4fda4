#include "viewer/engine/commandline.h"

namespace pagelyn {

ViewerArguments ParseViewerArguments(const QStringList &Arguments)
{
    ViewerArguments result;
    for (qsizetype i = 0; i < Arguments.size(); ++i) {
        if (Arguments[i] == QLatin1String("-f")) {
            result.fileNamed = true;
            // "-f" as the last argument names an empty file, which leads to the Open dialog.
            result.file = i + 1 < Arguments.size() ? Arguments[++i] : QString();
        }
    }
    return result;
}

} // namespace pagelyn
