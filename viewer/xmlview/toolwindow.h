#pragma once
// What the three tool windows of the XML view share: a dock widget of the view's bottom dock
// panel that floats or docks among the others, docks itself back at its first showing, tells the
// view when it is closed and asks it to collapse the panel behind it. Closing only hides it.
#include "gridnotify.h"

#include <QDockWidget>
#include <QPointer>
#include <QTimer>

class QAction;
class QMainWindow;
class QPlainTextEdit;
class QToolBar;

namespace xmlview {

enum class ToolKind { Input = 0, AddInfo = 1, Value = 2 };

// The view's side as the tool windows see it.
class ToolWindowHost : public QObject, public GridNotifyTarget
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool RefreshValue() = 0;
    virtual void RefreshAddInfo() = 0;
    // Shows (On) the bottom dock panel, or collapses it unless another docked window is visible.
    virtual void ShowDockPanel(bool on, QDockWidget *window = nullptr) = 0;
    virtual QMainWindow *dockPanel() const = 0;
    virtual bool dockAutomatically(ToolKind kind) const = 0;
    virtual bool displayAtStart() const = 0;
    virtual bool decoderResultMode() const = 0;
    // Presses the view's button of that window and runs its handler.
    virtual void pressToolButton(ToolKind kind) = 0;
    // A window was docked into the panel (Floating false) or dragged out of it.
    virtual void toolWindowDocking(ToolKind kind, bool floating) = 0;
};

class TToolWindow : public QDockWidget
{
    Q_OBJECT

public:
    TToolWindow(ToolKind kind, const QString &name, int helpContext, QWidget *parent = nullptr);

    ToolKind kind() const { return m_kind; }
    int helpContext() const { return m_helpContext; }
    // The owning view and the receiver of the closing notice; every handler does nothing without them.
    void setOwner(ToolWindowHost *owner) { m_owner = owner; }
    void setNotifyTarget(ToolWindowHost *target) { m_notify = target; }
    ToolWindowHost *owner() const { return m_owner; }
    ToolWindowHost *notifyTarget() const { return m_notify; }

    bool FirstShow = true;
    QTimer DockTimer;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Before the closing notice: the input window stops its grid's pending notice.
    virtual void beforeClose() {}
    // The timer's end: what follows the docking.
    virtual void afterFirstDocking() {}

private:
    void dockIntoPanel();

    ToolKind m_kind;
    int m_helpContext;
    QPointer<ToolWindowHost> m_owner;
    QPointer<ToolWindowHost> m_notify;
};

// A tool window that shows a text in a read-only memo, with a tool bar of grouped mode buttons.
class TMemoToolWindow : public TToolWindow
{
    Q_OBJECT

public:
    TMemoToolWindow(ToolKind kind, const QString &name, int helpContext, const QStringList &modeButtons,
                    const QStringList &captions, QWidget *parent = nullptr);

    QToolBar *ToolBar = nullptr;
    QPlainTextEdit *Memo = nullptr;
    QList<QAction *> ModeButtons;
    int DisplayMode = 0;

    // Empties the memo and shows Text, wrapping its lines only when it is short.
    void showText(const QString &text);

protected:
    // Asks the view to show the text again in the mode the buttons now show; false on failure.
    virtual bool refreshText() = 0;
    virtual void refreshFailed() {}

private:
    void modePressed(int mode);
};

} // namespace xmlview
