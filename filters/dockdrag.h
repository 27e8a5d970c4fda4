#pragma once
// Drag docking by a handle: pulling the handle of a docked window floats the window under the
// mouse and lets it follow; letting go over the dock place docks it again. A floating window
// dragged by its handle and dropped there docks too.
#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>

class QMouseEvent;
class QWidget;

class TDockDrag : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<bool()> Docked;
        std::function<void(bool Dock)> ToggleDock;
        // Where a drop docks the window, in global coordinates; empty: nowhere.
        std::function<QRect()> DropZone;
    };
    // Handle is the part of Window the user grabs; both outlive this object.
    TDockDrag(QWidget *Handle, QWidget *Window, Hooks Hooks);

    bool Dragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void press(const QMouseEvent &event);
    void move(const QMouseEvent &event);
    void release(const QMouseEvent &event);

    QWidget *m_handle;
    QWidget *m_window;
    Hooks m_hooks;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    // The press point's place inside the window, kept while it follows the mouse.
    QPoint m_grabOffset;
};
