// The XML view's frame: its main menu and the tree's context menu, dropped files, the busy state,
// rolling up, printing, opening, the dialogs raised on activation and the rows' looks.
#include "viewer/xmlview/activationraiser.h"
#include "viewer/xmlview/fr_qkxml.h"
#include "viewer/xmlview/fr_xmlview.h"
#include "viewer/xmlview/frm_search.h"
#include "viewer/xmlview/mainset.h"
#include "viewer/xmlview/resulttreedelegate.h"
#include "viewer/xmlview/xmlviewbusy.h"
#include "viewer/xmlview/xmlviewmenu.h"
#include "viewer/xmlview/xmlviewprint.h"
#include "viewer/xmlview/xmlviewrollup.h"

#include "routines/routinessetup.h"
#include "modaldialogs.h"
#include "xmlfixture.h"
#include "screenshot.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace xmlview {
namespace {

using testing::XmlFiles;

// "caption|text" of the next message box, which is answered with OK.
std::shared_ptr<QString> recordNextBox()
{
    auto seen = std::make_shared<QString>();
    WhenModalShows<QMessageBox>([seen](QMessageBox &box) {
        *seen = box.windowTitle() + QLatin1Char('|') + box.text()
                + (box.icon() == QMessageBox::Warning ? "|warning" : box.icon() == QMessageBox::Critical ? "|error" : "");
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    return seen;
}

QByteArray messages(int count)
{
    QByteArray xml = "<R>";
    for (int m = 0; m < count; ++m)
        xml += "<M pos=\"" + QByteArray::number(m) + ".0\" datlen=\"8\"><F pos=\"" + QByteArray::number(m)
               + ".0\" datlen=\"4\">a</F><G pos=\"" + QByteArray::number(m) + ".4\" datlen=\"4\">b</G></M>";
    return xml + "</R>";
}

class XmlViewFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.resize(900, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    QAction *item(const QString &menu, const QString &caption)
    {
        for (QMenu *m : view.mainMenuItems()->menus())
            if (m->title() == menu)
                for (QAction *a : m->actions())
                    if (a->text() == caption)
                        return a;
        ADD_FAILURE() << "no item " << caption.toStdString();
        return nullptr;
    }
    void load(const QByteArray &xml, int mode = 1)
    {
        view.SetupXmlView(mode);
        ASSERT_TRUE(view.LoadResultFile(files.write("r.xml", xml)));
    }
    void pressKey(Qt::Key key)
    {
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        view.tree()->setFocus();
        QTest::keyClick(view.tree(), key);
    }

    XmlFiles files;
    TXmlView_Frame view{files.folder()};
};

TEST_F(XmlViewFrame, MainMenuHoldsItsFourMenusWithTheirItemsAndShortcuts)
{
    QStringList layout;
    for (QMenu *menu : view.mainMenuItems()->menus()) {
        QStringList items;
        for (QAction *a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("-")
                                       : a->text() + (a->shortcut().isEmpty() ? QString() : "=" + a->shortcut().toString()));
        layout << menu->title() + ": " + items.join(", ");
    }
    EXPECT_EQ(layout, QStringList({
                          "File: Open, Save, -, Exit",
                          "Display: Tree View, Web-Display, XML Text, -, Toolbar, Filter, -, Expand All=F5, "
                          "Collapse All=F6, Expand Node=F3, Collapse Node=F4",
                          "Tools: Input Data, AddInfo, Value, -, Search, Go To Mark, Go To Node, Filter Definition, "
                          "Clear Mark, Show, -, Statistic, Settings",
                          "Help: Index, Homepage, -, About",
                      }));
    for (const char *key : {"mi_Exit", "mi_Toolbar", "mi_FilterBar", "mi_ClearMark", "mi_Show", "mi_Index", "mi_Homepage",
                            "mi_About"})
        EXPECT_NE(view.action(key), nullptr) << key;
    EXPECT_EQ(view.mainMenuItems()->item("mi_About"), view.action("mi_About"));
    EXPECT_TRUE(item("Display", "Tree View")->isChecked());
    EXPECT_TRUE(item("Display", "Toolbar")->isChecked());
    EXPECT_TRUE(item("Display", "Filter")->isChecked());
    view.action("mi_About")->trigger(); // no about window: nothing opens
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(XmlViewFrame, TheMenuBarAndItsShortcutsGoWithTheToolBarOfTheMode)
{
    load(messages(3), 2);
    EXPECT_FALSE(view.mainMenu()->isVisible());
    EXPECT_FALSE(view.toolBar()->isVisible());
    view.Collapse_TBClick();
    pressKey(Qt::Key_F5);
    EXPECT_FALSE(view.tree()->isExpanded(view.model()->messageIndex(1))) << "F5 acts only with the menu shown";

    load(messages(3), 1);
    EXPECT_TRUE(view.mainMenu()->isVisible());
    EXPECT_TRUE(view.toolBar()->isVisible());
    view.Collapse_TBClick();
    pressKey(Qt::Key_F5);
    EXPECT_TRUE(view.tree()->isExpanded(view.model()->messageIndex(1)));
    pressKey(Qt::Key_F6);
    EXPECT_FALSE(view.tree()->isExpanded(view.model()->messageIndex(1)));
    view.focusRow(view.model()->tree().message(2));
    pressKey(Qt::Key_F3);
    EXPECT_TRUE(view.tree()->isExpanded(view.model()->messageIndex(2)));
    pressKey(Qt::Key_F4);
    EXPECT_FALSE(view.tree()->isExpanded(view.model()->messageIndex(2)));

    view.SetupXmlView(0);
    EXPECT_TRUE(view.mainMenu()->isVisible());
    view.SetupXmlView(3);
    EXPECT_FALSE(view.mainMenu()->isVisible());
}

TEST_F(XmlViewFrame, AToolBarGroupWhoseButtonsAPresetHidesTakesItsSeparatorAlong)
{
    const auto shownButtons = [this] {
        QStringList shown;
        for (QAction *a : view.toolBar()->actions())
            if (a->isVisible())
                shown << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        return shown.join(' ');
    };
    view.SetupXmlView(0);
    EXPECT_FALSE(shownButtons().contains("| |")) << shownButtons().toStdString();
    view.SetupXmlView(1);
    EXPECT_FALSE(shownButtons().contains("| |")) << shownButtons().toStdString();
    EXPECT_TRUE(shownButtons().startsWith("Save_TB Print_TB | Input_TB AddInfo_TB Value_TB |")) << shownButtons().toStdString();
}

TEST_F(XmlViewFrame, MenuItemsFollowTheirButtonsEnabledAndCheckedState)
{
    view.SetupXmlView(1);
    for (const auto &[menu, caption] : {std::pair{"Display", "Expand All"}, {"Display", "XML Text"}, {"Tools", "Search"},
                                        {"Tools", "Go To Mark"}, {"Tools", "Clear Mark"}, {"Tools", "Go To Node"}})
        EXPECT_FALSE(item(menu, caption)->isEnabled()) << caption << " before a load";
    load(messages(1));
    EXPECT_TRUE(item("Display", "Expand All")->isEnabled());
    EXPECT_FALSE(item("Tools", "Filter Definition")->isEnabled()) << "one message";
    EXPECT_FALSE(item("Tools", "Go To Mark")->isEnabled()) << "no marks";
    EXPECT_FALSE(item("Tools", "Clear Mark")->isEnabled());
    load(messages(2));
    EXPECT_TRUE(item("Tools", "Filter Definition")->isEnabled());
    EXPECT_TRUE(item("Tools", "Go To Node")->isEnabled()) << "its button is hidden in this mode";
    view.MarksChanged(true);
    EXPECT_TRUE(item("Tools", "Go To Mark")->isEnabled());
    EXPECT_TRUE(item("Tools", "Clear Mark")->isEnabled());

    // "XML Text" runs its button although mode 1 hides it, and the displays' items check only one.
    item("Display", "XML Text")->trigger();
    EXPECT_TRUE(view.xmlMemo()->isVisible());
    EXPECT_TRUE(item("Display", "XML Text")->isChecked());
    EXPECT_FALSE(item("Display", "Tree View")->isChecked());
    EXPECT_FALSE(item("Display", "Expand All")->isEnabled());
    EXPECT_FALSE(item("Tools", "Clear Mark")->isEnabled()) << "the commands are off in the XML text";
    item("Display", "Tree View")->trigger();
    item("Display", "Tree View")->trigger(); // pressed again, it stays down
    EXPECT_TRUE(view.action("Tree_TB")->isChecked());
    EXPECT_TRUE(item("Display", "Tree View")->isChecked());
    EXPECT_TRUE(view.tree()->isVisible());
    EXPECT_TRUE(item("Tools", "Clear Mark")->isEnabled());

    item("Display", "Toolbar")->trigger();
    EXPECT_EQ(view.toolBar()->height(), 1);
    EXPECT_FALSE(item("Display", "Toolbar")->isChecked());
    item("Display", "Toolbar")->trigger();
    EXPECT_EQ(view.toolBar()->height(), 31);
    EXPECT_TRUE(item("Display", "Toolbar")->isChecked());
    SaveScreenshot(view, "xmlview_main_menu");

    QMenuBar *bar = view.mainMenu();
    QAction *tools = bar->actions().at(2);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tools->menu()));
    SaveScreenshot(*tools->menu(), "xmlview_main_menu_tools");
    tools->menu()->hide();
}

TEST_F(XmlViewFrame, TheTreesContextMenuReachesEveryCommandWhereTheFileViewerHidesTheMenu)
{
    load(testing::prettyPrinted("<config><server name=\"a\"><port>1</port></server></config>"), 2);
    QWidget *body = view.tree()->viewport();
    const QPoint at(40, 10);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, body->mapToGlobal(at));
    QApplication::sendEvent(body, &click);
    QMenu *menu = view.treeMenu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QStringList titles;
    for (QAction *a : menu->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"File", "Display", "Tools", "Help"}));
    SaveScreenshot(*menu, "xmlview_tree_context_menu");
    QMenu *display = menu->actions().at(1)->menu();
    menu->setActiveAction(menu->actions().at(1));
    display->popup(menu->mapToGlobal(menu->actionGeometry(menu->actions().at(1)).topRight()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(display));
    SaveScreenshot(*display, "xmlview_tree_context_menu_display");
    QAction *xmlText = nullptr;
    for (QAction *a : display->actions())
        if (a->text() == "XML Text")
            xmlText = a;
    ASSERT_NE(xmlText, nullptr);
    EXPECT_TRUE(xmlText->isEnabled()) << "the button is hidden with the whole tool bar";
    QTest::mouseClick(display, Qt::LeftButton, {}, display->actionGeometry(xmlText).center());
    EXPECT_TRUE(view.xmlMemo()->isVisible());
    EXPECT_TRUE(view.xmlMemo()->toPlainText().contains("<server name=\"a\">"));
    menu->hide();
}

TEST_F(XmlViewFrame, DroppedFilesLoadTheFirstOneAndAMissingOneIsSaidSo)
{
    view.SetupXmlView(2);
    const QString first = files.write("first.xml", "<r><a/><b/></r>");
    const QString second = files.write("second.xml", "<q><x>1</x></q>");
    struct Case
    {
        QList<QUrl> urls;
        QStringList boxes;
        QString loaded;
    };
    const Case cases[] = {
        {{QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}, {"Corvana|Only one file will be opened|warning"}, first},
        {{QUrl::fromLocalFile(files.folder() + "/missing.xml")}, {"Corvana|File could not be opened|error"}, first},
        {{QUrl::fromLocalFile(files.folder() + "/gone.xml"), QUrl::fromLocalFile(second)},
         {"Corvana|Only one file will be opened|warning", "Corvana|File could not be opened|error"},
         first},
        {{QUrl::fromLocalFile(second)}, {}, second},
    };
    QWidget *body = view.tree()->viewport();
    for (const Case &c : cases) {
        QList<std::shared_ptr<QString>> seen;
        for (qsizetype i = 0; i < c.boxes.size(); ++i)
            seen << recordNextBox();
        QMimeData data;
        data.setUrls(c.urls);
        QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(body, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(30, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(body, &drop);
        EXPECT_TRUE(drop.isAccepted());
        QStringList boxes;
        for (const auto &s : seen)
            boxes << *s;
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(view.fileName(), c.loaded);
        EXPECT_TRUE(view.isDocumentLoaded());
    }
    SaveScreenshot(view, "xmlview_dropped_file");
    QMimeData text;
    text.setText("no files");
    QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(body, &enter);
    EXPECT_FALSE(enter.isAccepted()) << "only files are taken";
}

TEST_F(XmlViewFrame, BusyDisablesTheViewKeepsItsWindowAndLetsEventsRunAtTheEnd)
{
    const QRect before = view.geometry();
    view.BeginBusy();
    EXPECT_TRUE(view.isBusy());
    EXPECT_FALSE(view.isEnabled());
    EXPECT_EQ(busyViewCount(), 1);
    view.setGeometry(before.translated(30, 20).adjusted(0, 0, 50, 40));
    QTest::qWait(20);
    EXPECT_EQ(view.geometry(), before) << "moved and resized back while busy";
    view.BeginBusy(); // work inside work
    view.EndBusy();
    EXPECT_TRUE(view.isBusy()) << "only the outermost end leaves the busy state";
    bool ran = false;
    QTimer::singleShot(50, [&ran] { ran = true; });
    view.EndBusy();
    EXPECT_TRUE(ran) << "the settle time runs the event loop";
    EXPECT_FALSE(view.isBusy());
    EXPECT_TRUE(view.isEnabled());
    EXPECT_EQ(busyViewCount(), 0);
    view.resize(before.width() + 10, before.height());
    EXPECT_EQ(view.width(), before.width() + 10) << "free again once the work is done";
}

TEST_F(XmlViewFrame, ARightClickIntoTheMenuBarsFreeAreaRollsTheViewUpAndDown)
{
    view.SetupXmlView(0);
    QTest::qWait(10);
    const int height = view.height();
    QMenuBar *bar = view.mainMenu();
    const QPoint free(bar->width() - 10, bar->height() / 2);
    ASSERT_EQ(bar->actionAt(free), nullptr);
    QTest::mouseClick(bar, Qt::RightButton, {}, free);
    QTest::qWait(10);
    EXPECT_TRUE(view.rollUp()->isRolledUp());
    EXPECT_EQ(view.height(), bar->height());
    SaveScreenshot(view, "xmlview_rolled_up");
    EXPECT_FALSE(view.mainMenuItems()->menus().first()->menuAction()->isVisible());
    QTest::mouseClick(bar, Qt::RightButton, {}, free);
    QTest::qWait(10);
    EXPECT_FALSE(view.rollUp()->isRolledUp());
    EXPECT_EQ(view.height(), height);
    EXPECT_TRUE(view.mainMenuItems()->menus().first()->menuAction()->isVisible());
    EXPECT_GE(view.minimumHeight(), XmlViewRollUp::viewMinimumHeight);
    // A right click on a menu's title opens nothing of the kind.
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->actionGeometry(bar->actions().first()).center());
    EXPECT_FALSE(view.rollUp()->isRolledUp());
}

TEST_F(XmlViewFrame, VisibleDialogsComeToTheFrontWhenTheApplicationIsActivated)
{
    view.SetupXmlView(0);
    struct ZOrderSpy : QObject
    {
        QStringList *order;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::ZOrderChange)
                *order << watched->objectName();
            return false;
        }
    };
    QStringList order;
    ZOrderSpy spy;
    spy.order = &order;
    QWidget statistics;
    statistics.setObjectName("statistics");
    QWidget picker;
    picker.setObjectName("picker");
    QWidget hidden;
    hidden.setObjectName("hidden");
    // Added out of order: the order of raising is fixed.
    view.raiseOnActivation(ActivationRaiser::Statistics, &statistics);
    view.raiseOnActivation(ActivationRaiser::LongNamePicker, &picker);
    view.raiseOnActivation(ActivationRaiser::FilterDefinition, &hidden);
    TMainSetting_Form *settings = view.settingsDialog();
    ASSERT_NE(settings, nullptr);
    settings->setObjectName("settings");
    for (QWidget *w : {static_cast<QWidget *>(settings), &statistics, &picker, &hidden}) {
        w->installEventFilter(&spy);
        if (w != &hidden)
            w->show();
    }
    order.clear();
    QEvent activate(QEvent::ApplicationActivate);
    QApplication::sendEvent(qApp, &activate);
    EXPECT_EQ(order, QStringList({"picker", "settings", "statistics"}));
    settings->hide();
}

TEST_F(XmlViewFrame, RowsTakeTheHeightOfTheFontSizeAndTheFocusedRowItsColourWithoutFocus)
{
    load(messages(3), 1);
    for (const auto &[column, width] : {std::pair{ParameterColumn, 380}, {PosColumn, 50}, {LenColumn, 50}, {NumberColumn, 45}})
        EXPECT_EQ(view.tree()->header()->sectionSize(column), width) << column;
    const QModelIndex row = view.model()->messageIndex(1);
    EXPECT_EQ(view.tree()->visualRect(row).height(), ResultTreeDelegate::normalRowHeight);
    view.settings().SmallFont = true;
    view.ApplyFontSize();
    EXPECT_EQ(view.tree()->visualRect(row).height(), ResultTreeDelegate::smallRowHeight);

    // The cell past the end of a short text, at the right end of the last column.
    view.focusRow(view.model()->tree().message(1));
    const auto background = [&] {
        view.tree()->viewport()->repaint();
        const QRect rect = view.tree()->visualRect(row);
        return view.tree()->viewport()->grab().toImage().pixelColor(view.tree()->viewport()->width() - 3,
                                                                     rect.center().y());
    };
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.tree()->setFocus();
    // The style may shade its selection a little.
    const QColor navy = view.tree()->palette().color(QPalette::Active, QPalette::Highlight);
    const QColor selected = background();
    EXPECT_LE(std::abs(selected.red() - navy.red()) + std::abs(selected.green() - navy.green())
                  + std::abs(selected.blue() - navy.blue()),
              12)
        << selected.name().toStdString();
    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_FALSE(view.tree()->hasFocus());
    EXPECT_EQ(background(), ResultTreeDelegate::focusedRowColor);
    SaveScreenshot(view, "xmlview_focused_row_without_focus");
    EXPECT_EQ(view.tree()->palette().color(QPalette::Base), QColor(0xFF, 0xFB, 0xF0));
}

TEST(ResultTreeRows, AMarkedRowHasItsBackgroundUnlessItIsTheFocusedOne)
{
    QStandardItemModel model;
    for (const char *caption : {"plain", "marked", "focused and marked"}) {
        auto *row = new QStandardItem(QLatin1String(caption));
        row->setData(QByteArray(caption).contains("marked"), ResultTreeModel::MarkedRole);
        model.appendRow(row);
    }
    QTreeView tree;
    tree.setModel(&model);
    ResultTreeDelegate delegate(&tree);
    tree.setItemDelegate(&delegate);
    tree.setCurrentIndex(model.index(2, 0));
    QStyleOptionViewItem option;
    option.widget = &tree;
    EXPECT_EQ(delegate.rowBackground(option, model.index(0, 0)), std::nullopt);
    EXPECT_EQ(delegate.rowBackground(option, model.index(1, 0)), ResultTreeDelegate::markedRowColor);
    EXPECT_EQ(delegate.rowBackground(option, model.index(2, 0)), ResultTreeDelegate::focusedRowColor)
        << "the tree has no focus: the focused row's own colour wins";
}

TEST_F(XmlViewFrame, PrintingPutsTheShownRowsWithTheHeaderOnPages)
{
    load(messages(60), 1);
    QTemporaryDir out;
    const auto pagesOf = [](const QString &pdf) {
        QFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        EXPECT_TRUE(content.startsWith("%PDF"));
        return content.count("/Type /Page\n") + content.count("/Type /Page\r") + content.count("/Type /Page ")
               + content.count("/Type /Page/");
    };
    view.Collapse_TBClick();
    QPrinter collapsed(QPrinter::HighResolution);
    collapsed.setOutputFormat(QPrinter::PdfFormat);
    collapsed.setOutputFileName(out.filePath("collapsed.pdf"));
    EXPECT_EQ(PrintTree(collapsed, *view.tree()), 2); // 60 message rows
    EXPECT_EQ(pagesOf(out.filePath("collapsed.pdf")), 2);

    view.Expand_TBClick();
    const QString pdf = out.filePath("expanded.pdf");
    WhenModalShows<QPrintDialog>([pdf](QPrintDialog &dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        dialog.done(QDialog::Accepted);
    });
    view.action("Print_TB")->trigger();
    EXPECT_GE(pagesOf(pdf), 4); // three times the rows
}

TEST_F(XmlViewFrame, OpenLoadsTheChosenFile)
{
    view.SetupXmlView(1);
    const QString chosen = files.write("chosen.xml", messages(2));
    QStringList filters;
    QString startFolder;
    view.AskFileToOpen = [&](QFileDialog &dialog) -> std::optional<QString> {
        filters = dialog.nameFilters();
        startFolder = dialog.directory().absolutePath();
        return chosen;
    };
    item("File", "Open")->trigger(); // mode 1 hides its button
    EXPECT_EQ(filters, QStringList({"XML (*.xml)", "All (*.*)"}));
    EXPECT_EQ(startFolder, QDir(files.folder()).absolutePath()) << "without a file, the view's data folder";
    EXPECT_EQ(view.fileName(), chosen);
    EXPECT_TRUE(view.isDocumentLoaded());
}

TEST(SearchBoxPlacement, TheBoxComesBackWhereItWasClosed)
{
    QTemporaryDir config;
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    SetupRoutines(TRoutinesSetup{});
    QPoint closedAt;
    {
        TFltSearch_Form box(config.path());
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.move(box.x() - 40, box.y() - 30);
        QTest::qWait(10);
        closedAt = box.pos();
        box.close();
        box.show();
        QTest::qWait(10);
        EXPECT_EQ(box.pos(), closedAt);
        box.close();
    }
    TFltSearch_Form again(config.path());
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.pos(), closedAt) << "a box made anew reads the stored place";
    again.close();
    SetupRoutines(TRoutinesSetup{});
    if (previousConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previousConfig);
}

} // namespace
} // namespace xmlview
