#include "xmlviewmenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

namespace xmlview {
namespace {

struct ItemSpec
{
    const char *caption;
    const char *name; // a tool button, or a menu-only key; empty: a separator
    const char *shortcut = "";
};

struct MenuSpec
{
    const char *caption;
    std::initializer_list<ItemSpec> items;
};

const MenuSpec menuSpecs[] = {
    {"File", {{"Open", "Open_TB"}, {"Save", "Save_TB"}, {"", ""}, {"Exit", "mi_Exit"}}},
    {"Display",
     {{"Tree View", "Tree_TB"},
      {"Web-Display", "Web_TB"},
      {"XML Text", "XML_TB"},
      {"", ""},
      {"Toolbar", "mi_Toolbar"},
      {"Filter", "mi_FilterBar"},
      {"", ""},
      {"Expand All", "Expand_TB", "F5"},
      {"Collapse All", "Collapse_TB", "F6"},
      {"Expand Node", "ExpNode_TB", "F3"},
      {"Collapse Node", "CollNode_TB", "F4"}}},
    {"Tools",
     {{"Input Data", "Input_TB"},
      {"AddInfo", "AddInfo_TB"},
      {"Value", "Value_TB"},
      {"", ""},
      {"Search", "Search_TB"},
      {"Go To Mark", "GoMark_TB"},
      {"Go To Node", "GoNumber_TB"},
      {"Filter Definition", "Filter_TB"},
      {"Clear Mark", "mi_ClearMark"},
      {"Show", "mi_Show"},
      {"", ""},
      {"Statistic", "Statistic_TB"},
      {"Settings", "Config_TB"}}},
    {"Help", {{"Index", "mi_Index"}, {"Homepage", "mi_Homepage"}, {"", ""}, {"About", "mi_About"}}},
};

// A preset hides some tool buttons, and QAction then reports itself disabled and refuses to
// trigger. The menu still runs such a command in the state its owner gave it, so it asks and
// triggers it as if it were shown.
template <typename Step>
auto asShown(QAction *command, Step step)
{
    if (command->isVisible())
        return step();
    const QSignalBlocker quiet(command);
    command->setVisible(true);
    const auto result = step();
    command->setVisible(false);
    return result;
}

bool commandEnabled(QAction *command)
{
    return asShown(command, [command] { return command->isEnabled(); });
}

void runCommand(QAction *command)
{
    if (command->isVisible()) {
        command->trigger();
        return;
    }
    if (!commandEnabled(command))
        return;
    if (command->isCheckable())
        command->setChecked(!command->isChecked());
    emit command->triggered(command->isChecked());
}

} // namespace

XmlViewMainMenu::XmlViewMainMenu(QWidget *view, QHash<QString, QAction *> &commands)
    : QObject(view), m_commands(commands), m_menuBar(new QMenuBar(view))
{
    m_menuBar->setObjectName(QStringLiteral("MainMenu1"));
    // The bar belongs to the view, wherever the view sits, never to a desktop-wide menu.
    m_menuBar->setNativeMenuBar(false);
    for (const MenuSpec &spec : menuSpecs) {
        QMenu *menu = m_menuBar->addMenu(QLatin1String(spec.caption));
        menu->setObjectName(QLatin1String(spec.caption) + QStringLiteral("_Menu"));
        // Items of hidden buttons do not hear of their button's changes; read them on opening.
        connect(menu, &QMenu::aboutToShow, this, &XmlViewMainMenu::refresh);
        m_menus.append(menu);
        for (const ItemSpec &item : spec.items) {
            if (!*item.name) {
                menu->addSeparator();
                continue;
            }
            QAction *entry = addItem(menu, QLatin1String(item.caption), QLatin1String(item.name));
            if (*item.shortcut)
                entry->setShortcut(QKeySequence(QLatin1String(item.shortcut)));
        }
    }
    for (const char *checked : {"mi_Toolbar", "mi_FilterBar"}) {
        item(QLatin1String(checked))->setCheckable(true);
        item(QLatin1String(checked))->setChecked(true);
    }
    refresh();
}

QAction *XmlViewMainMenu::addItem(QMenu *menu, const QString &caption, const QString &name)
{
    QAction *entry = menu->addAction(caption);
    entry->setObjectName(name.startsWith(QLatin1String("mi_")) ? name : QStringLiteral("mi_") + name);
    m_items.insert(name, entry);
    QAction *command = m_commands.value(name);
    if (!command) {
        m_commands.insert(name, entry);
        return entry;
    }
    m_commandOf.insert(entry, command);
    connect(entry, &QAction::triggered, command, [command] { runCommand(command); });
    connect(command, &QAction::changed, entry, [this, entry, command] { sync(entry, command); });
    return entry;
}

void XmlViewMainMenu::sync(QAction *item, QAction *command)
{
    if (m_syncing)
        return;
    m_syncing = true;
    item->setEnabled(commandEnabled(command));
    item->setCheckable(command->isCheckable());
    item->setChecked(command->isChecked());
    m_syncing = false;
}

void XmlViewMainMenu::refresh()
{
    for (auto it = m_commandOf.cbegin(); it != m_commandOf.cend(); ++it)
        sync(it.key(), it.value());
}

void XmlViewMainMenu::setEntriesVisible(bool visible)
{
    for (QMenu *menu : std::as_const(m_menus))
        menu->menuAction()->setVisible(visible);
}

} // namespace xmlview
