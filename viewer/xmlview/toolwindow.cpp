#include "toolwindow.h"

#include "xmlviewhelp.h"

#include "nodedetails.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace xmlview {

TToolWindow::TToolWindow(ToolKind kind, const QString &name, int helpContext, QWidget *parent)
    : QDockWidget(parent), m_kind(kind), m_helpContext(helpContext)
{
    setObjectName(name);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    DockTimer.setInterval(100);
    DockTimer.setSingleShot(true);
    connect(&DockTimer, &QTimer::timeout, this, [this] {
        if (!m_owner)
            return;
        dockIntoPanel();
        afterFirstDocking();
    });
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (m_owner)
            m_owner->toolWindowDocking(m_kind, floating);
    });
}

void TToolWindow::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    if (m_owner && FirstShow && m_owner->dockAutomatically(m_kind)) {
        FirstShow = false;
        DockTimer.start();
    }
}

void TToolWindow::dockIntoPanel()
{
    if (isFloating())
        setFloating(false); // back to its place among the panel's windows
    else if (m_owner)
        m_owner->toolWindowDocking(m_kind, false);
}

void TToolWindow::closeEvent(QCloseEvent *event)
{
    beforeClose();
    if (m_notify)
        m_notify->XmlViewNotify(NotifyToolClosed, int(m_kind), 0);
    if (!isFloating() && m_owner)
        m_owner->ShowDockPanel(false);
    QDockWidget::closeEvent(event);
}

void TToolWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowXmlViewHelp(m_helpContext, this);
        return;
    }
    QDockWidget::keyPressEvent(event);
}

TMemoToolWindow::TMemoToolWindow(ToolKind kind, const QString &name, int helpContext, const QStringList &modeButtons,
                                 const QStringList &captions, QWidget *parent)
    : TToolWindow(kind, name, helpContext, parent)
{
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar = new QToolBar(content);
    ToolBar->setObjectName(QStringLiteral("ToolBar1"));
    auto *group = new QActionGroup(ToolBar);
    group->setExclusive(true);
    for (qsizetype i = 0; i < modeButtons.size(); ++i) {
        QAction *button = ToolBar->addAction(captions[i]);
        button->setObjectName(modeButtons[i]);
        button->setCheckable(true);
        button->setChecked(i == 0);
        group->addAction(button);
        connect(button, &QAction::triggered, this, [this, i] { modePressed(int(i)); });
        ModeButtons.append(button);
    }
    layout->addWidget(ToolBar);
    Memo = new QPlainTextEdit(content);
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(Memo, 1);
    setWidget(content);
}

void TMemoToolWindow::showText(const QString &text)
{
    Memo->clear();
    Memo->setLineWrapMode(text.size() < WordWrapLimit ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    Memo->setPlainText(text);
}

void TMemoToolWindow::modePressed(int mode)
{
    if (mode == DisplayMode || !owner())
        return;
    if (!refreshText())
        refreshFailed();
    DisplayMode = mode;
}

} // namespace xmlview
