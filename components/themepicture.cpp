#include "themepicture.h"

#include <QIcon>
#include <QStandardPaths>
#include <QToolButton>

namespace {

// Without a desktop (a bare X server, the offscreen platform) Qt names no theme and searches no
// system folder: the freedesktop folders are added, and the theme the suite installs answers
// for every name the desktop's own theme lacks.
void findShippedTheme()
{
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList systemFolders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    bool added = false;
    for (const QString &folder : systemFolders) {
        if (!paths.contains(folder)) {
            paths << folder;
            added = true;
        }
    }
    if (added)
        QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("hicolor"));
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Tango"));
}

} // namespace

void SetThemePicture(QToolButton *Button, const char *IconName)
{
    if (!IconName)
        return;
    findShippedTheme();
    const QIcon icon = QIcon::fromTheme(QLatin1String(IconName));
    if (icon.isNull())
        return;
    Button->setIcon(icon);
    Button->setIconSize(QSize(16, 16));
    Button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}
