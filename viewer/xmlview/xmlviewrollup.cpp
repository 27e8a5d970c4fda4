#include "xmlviewrollup.h"

#include "xmlviewmenu.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMenuBar>
#include <QMouseEvent>

namespace xmlview {

XmlViewRollUp::XmlViewRollUp(QWidget *view, QWidget *tree, XmlViewMainMenu *menu)
    : QObject(view), m_view(view), m_tree(tree), m_menu(menu)
{
    m_menu->menuBar()->installEventFilter(this);
}

bool XmlViewRollUp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::RightButton && !m_menu->menuBar()->actionAt(press->position().toPoint())) {
            toggle();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Rolled up, the view keeps only the bar, its entries hidden; rolled down it gets its height back.
// A view inside a host's layout is held at the bar's height; a view of its own is resized too.
void XmlViewRollUp::toggle()
{
    QMenuBar *bar = m_menu->menuBar();
    if (!m_rolledUp) {
        m_height = m_view->height();
        const int strip = bar->height();
        bar->setFixedHeight(strip);
        m_menu->setEntriesVisible(false);
        m_view->setMinimumHeight(0);
        m_tree->setMinimumHeight(0);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_view->setFixedHeight(strip);
        m_rolledUp = true;
        return;
    }
    m_view->setMinimumHeight(viewMinimumHeight);
    m_view->setMaximumHeight(QWIDGETSIZE_MAX);
    m_tree->setMinimumHeight(treeMinimumHeight);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_menu->setEntriesVisible(true);
    bar->setMinimumHeight(0);
    bar->setMaximumHeight(QWIDGETSIZE_MAX);
    m_view->resize(m_view->width(), m_height);
    m_rolledUp = false;
}

} // namespace xmlview
