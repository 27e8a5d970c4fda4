#pragma once
// The XML view's main menu ("File", "Display", "Tools", "Help"). An item that has a tool button
// runs that button's action and shows its enabled and checked state; the other items are actions
// of their own, registered in the view's action table under their "mi_" keys.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace xmlview {

class XmlViewMainMenu : public QObject
{
    Q_OBJECT

public:
    // Commands holds the tool-button actions by name; the menu-only actions are added to it.
    XmlViewMainMenu(QWidget *view, QHash<QString, QAction *> &commands);

    QMenuBar *menuBar() const { return m_menuBar; }
    // "File", "Display", "Tools", "Help": shared by the menu bar and the tree's context menu.
    const QList<QMenu *> &menus() const { return m_menus; }
    // The item that stands for a tool button (by the button's name), or a menu-only item (by key).
    QAction *item(const QString &name) const { return m_items.value(name); }
    // Copies the buttons' enabled and checked states into their items.
    void refresh();
    // The four top-level entries (hidden while the view is rolled up).
    void setEntriesVisible(bool visible);

private:
    QAction *addItem(QMenu *menu, const QString &caption, const QString &name);
    void sync(QAction *item, QAction *command);

    QHash<QString, QAction *> &m_commands;
    QMenuBar *m_menuBar = nullptr;
    QList<QMenu *> m_menus;
    QHash<QString, QAction *> m_items;
    QHash<QAction *, QAction *> m_commandOf; // item -> tool-button action
    bool m_syncing = false;
};

} // namespace xmlview
