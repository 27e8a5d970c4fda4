#include "activationraiser.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace xmlview {

ActivationRaiser::ActivationRaiser(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

void ActivationRaiser::add(Rank rank, QWidget *window)
{
    if (!window)
        return;
    auto at = m_windows.begin();
    while (at != m_windows.end() && at->rank <= rank) {
        if (at->window == window)
            return;
        ++at;
    }
    m_windows.insert(at, Entry{rank, window});
}

QList<QWidget *> ActivationRaiser::windowsToRaise() const
{
    QList<QWidget *> visible;
    if (m_suspended)
        return visible;
    for (const Entry &entry : m_windows)
        if (entry.window && entry.window->isVisible())
            visible.append(entry.window);
    return visible;
}

void ActivationRaiser::raiseVisible()
{
    for (QWidget *window : windowsToRaise())
        window->raise();
}

bool ActivationRaiser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationActivate)
        raiseVisible();
    return QObject::eventFilter(watched, event);
}

} // namespace xmlview
