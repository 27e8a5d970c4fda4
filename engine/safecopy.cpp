#include "engine/safecopy.h"

#include <QFile>
#include <QSaveFile>

bool CopyFileSafely(const QString &Source, const QString &Target)
{
    QFile source(Source);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(Target);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = source.read(buffer, sizeof buffer);
        if (got < 0) {
            target.cancelWriting();
            return false;
        }
        if (got == 0)
            break;
        if (target.write(buffer, got) != got) {
            target.cancelWriting();
            return false;
        }
    }
    return target.commit();
}
