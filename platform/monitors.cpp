#include "monitors.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace platform {
namespace {

DesktopRect toDesktopRect(const QRect &r)
{
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

} // namespace

std::vector<MonitorInfo> ScreenMonitorSource::monitors() const
{
    // Screens exist only in a GUI application; asking without one would abort.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    std::vector<MonitorInfo> result;
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (const QScreen *screen : QGuiApplication::screens())
        result.push_back({toDesktopRect(screen->geometry()), toDesktopRect(screen->availableGeometry()),
                          screen == primary});
    return result;
}

} // namespace platform
