#include "filters/dockdrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

TDockDrag::TDockDrag(QWidget *Handle, QWidget *Window, Hooks Hooks)
    : QObject(Handle), m_handle(Handle), m_window(Window), m_hooks(std::move(Hooks))
{
    m_handle->installEventFilter(this);
}

bool TDockDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_handle)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        press(*static_cast<QMouseEvent *>(event));
        return false;
    case QEvent::MouseMove:
        move(*static_cast<QMouseEvent *>(event));
        return m_dragging;
    case QEvent::MouseButtonRelease: {
        const bool wasDragging = m_dragging;
        release(*static_cast<QMouseEvent *>(event));
        return wasDragging;
    }
    default:
        return false;
    }
}

void TDockDrag::press(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_pressPos = event.globalPosition().toPoint();
}

void TDockDrag::move(const QMouseEvent &event)
{
    if (!m_pressed || !(event.buttons() & Qt::LeftButton))
        return;
    const QPoint global = event.globalPosition().toPoint();
    if (!m_dragging) {
        if ((global - m_pressPos).manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = true;
        if (m_hooks.Docked()) {
            m_hooks.ToggleDock(false);
            // Floated, the window hangs from the mouse by its handle's top-left corner area.
            m_grabOffset = QPoint(8, 8);
        } else {
            m_grabOffset = m_pressPos - m_window->frameGeometry().topLeft();
        }
        // The handle moved into another window: the mouse stays with it.
        m_handle->grabMouse();
    }
    if (!m_hooks.Docked())
        m_window->move(global - m_grabOffset);
}

void TDockDrag::release(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return;
    m_pressed = false;
    if (!m_dragging)
        return;
    m_dragging = false;
    m_handle->releaseMouse();
    const QRect zone = m_hooks.DropZone();
    if (!m_hooks.Docked() && zone.contains(event.globalPosition().toPoint()))
        m_hooks.ToggleDock(true);
}
