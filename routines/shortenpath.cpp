#include "routines/shortenpath.h"

#include <QFontMetrics>

namespace {

const QLatin1Char separator('/');

// Everything up to and including the first "/"; a last folder without one goes whole.
void cutFirstFolder(QString &folders)
{
    const qsizetype slash = folders.indexOf(separator);
    folders.remove(0, slash < 0 ? folders.size() : slash + 1);
}

} // namespace

QString ShortenPathToWidth(const QString &Path, const TextWidthFunction &TextWidth, int MaxWidth)
{
    if (!Path.contains(separator) || TextWidth(Path) <= MaxWidth)
        return Path;

    const qsizetype lastSlash = Path.lastIndexOf(separator);
    const QString fileName = Path.mid(lastSlash + 1);
    QString folders = Path.left(lastSlash + 1);
    // The root stays in front of the dots, as a drive would.
    qsizetype rootLength = 0;
    while (rootLength < folders.size() && folders[rootLength] == separator)
        ++rootLength;
    const QString root = folders.left(rootLength);
    folders.remove(0, rootLength);
    if (folders.isEmpty())
        return fileName;

    QString candidate;
    bool fits = false;
    do {
        cutFirstFolder(folders);
        candidate = root + QStringLiteral("...") + separator + folders + fileName;
        fits = TextWidth(candidate) <= MaxWidth;
    } while (!fits && !folders.isEmpty());
    return fits ? candidate : fileName;
}

QString ShortenPathToWidth(const QString &Path, const QFontMetrics &Metrics, int MaxWidth)
{
    return ShortenPathToWidth(Path, [&Metrics](const QString &text) { return Metrics.horizontalAdvance(text); },
                              MaxWidth);
}
