#include "xmlviewbusy.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace xmlview {
namespace {

int busyViews = 0;

} // namespace

int busyViewCount()
{
    return busyViews;
}

ViewBusyState::ViewBusyState(QWidget *view) : QObject(view), m_view(view) {}

void ViewBusyState::begin()
{
    if (m_depth++ > 0)
        return;
    ++busyViews;
    m_view->setEnabled(false);
    m_window = m_view->window();
    m_windowGeometry = m_window->geometry();
    m_window->installEventFilter(this);
}

void ViewBusyState::end()
{
    if (m_depth == 0 || --m_depth > 0)
        return;
    if (m_window) {
        m_window->removeEventFilter(this);
        keepWindowGeometry();
    }
    --busyViews;
    m_view->setEnabled(true);
    QEventLoop settle;
    QTimer::singleShot(settleMilliseconds, &settle, &QEventLoop::quit);
    settle.exec(QEventLoop::ExcludeUserInputEvents);
}

// A move or resize of the window while busy is undone as soon as it is seen, and once more when
// the busy state ends (a window manager may have answered late).
bool ViewBusyState::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && isBusy() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        QTimer::singleShot(0, this, [this] {
            if (isBusy())
                keepWindowGeometry();
        });
    return QObject::eventFilter(watched, event);
}

void ViewBusyState::keepWindowGeometry()
{
    if (m_window && m_window->isWindow() && m_window->geometry() != m_windowGeometry)
        m_window->setGeometry(m_windowGeometry);
}

} // namespace xmlview
