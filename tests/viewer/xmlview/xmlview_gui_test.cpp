#include "viewer/xmlview/fr_qkxml.h"
#include "viewer/xmlview/fr_xmlview.h"
#include "viewer/xmlview/frm_search.h"
#include "viewer/xmlview/mainset.h"
#include "viewer/xmlview/xmlviewhelp.h"

#include "xmlfixture.h"
#include "screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace xmlview {
namespace {

using testing::XmlFiles;

// Reads and closes the next message box.
void modalTextOnNextBox(std::shared_ptr<QString> seen)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, seen] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (box && box->isVisible()) {
                *seen = box->windowTitle() + QLatin1Char('|') + box->text();
                poll->deleteLater();
                poll->stop();
                box->accept();
                return;
            }
        }
    });
    poll->start();
}

class XmlViewGui : public ::testing::Test
{
protected:
    QString text(const QModelIndex &index, int column)
    {
        return index.sibling(index.row(), column).data().toString();
    }

    XmlFiles files;
};

TEST_F(XmlViewGui, PresetsShowTheButtonsOfTheirMode)
{
    TXmlView_Frame view(files.folder());
    view.show();
    view.SetupXmlView(2);
    EXPECT_FALSE(view.toolBar()->isVisible());
    view.SetupXmlView(1);
    EXPECT_TRUE(view.toolBar()->isVisible());
    for (const char *hidden : {"Open_TB", "XML_TB", "Web_TB", "GoNumber_TB", "Statistic_TB"})
        EXPECT_FALSE(view.action(hidden)->isVisible()) << hidden;
    for (const char *shown : {"Save_TB", "Input_TB", "AddInfo_TB", "Value_TB", "Config_TB", "Help_TB"})
        EXPECT_TRUE(view.action(shown)->isVisible()) << shown;
    view.Tree_TBClick();
    view.Tree_TBClick();
    EXPECT_TRUE(view.action("Tree_TB")->isChecked());
}

TEST_F(XmlViewGui, TheFileViewerShowsAPlainFileExpandedWithAttributeRows)
{
    TXmlFile_Frame frame;
    frame.resize(800, 400);
    frame.CreateXmlView(files.folder());
    frame.show();
    ASSERT_TRUE(frame.ShowFile(files.write("plain.xml", testing::prettyPrinted(
                                                            R"(<config version="2"><server name="alpha"><port>8080</port>)"
                                                            R"(<dummy_tag_inserted_by_qv>1</dummy_tag_inserted_by_qv></server>)"
                                                            R"(<server name="beta"><port>9090</port></server></config>)"))));
    QTreeView *tree = frame.xmlView()->tree();
    const QModelIndex root = tree->model()->index(0, 0);
    EXPECT_EQ(text(root, ParameterColumn), "config");
    EXPECT_TRUE(tree->isExpanded(root));
    EXPECT_EQ(tree->model()->rowCount(root), 3); // version, and the two servers
    EXPECT_TRUE(tree->isColumnHidden(NumberColumn)); // one message
    EXPECT_TRUE(tree->isColumnHidden(PosColumn));
    EXPECT_EQ(tree->header()->visualIndex(NumberColumn), 0);
    const QModelIndex alpha = tree->model()->index(1, 0, root);
    EXPECT_EQ(text(tree->model()->index(0, 0, alpha), ValueColumn), "alpha");
    EXPECT_EQ(text(tree->model()->index(2, 0, alpha), ParameterColumn), "NULL");
    EXPECT_EQ(tree->model()->index(0, 0, alpha).data(ResultTreeModel::ImageIndexRole).toInt(), 2);
    tree->resizeColumnToContents(ParameterColumn);
    QTest::qWait(20);
    SaveScreenshot(frame, "xmlview_plain_file");
}

TEST_F(XmlViewGui, ABrokenFileShowsTheParsersLineAndLeavesTheTreeEmpty)
{
    TXmlFile_Frame frame;
    frame.CreateXmlView(files.folder());
    frame.show();
    ASSERT_TRUE(frame.ShowFile(files.write("good.xml", "<r><m/><n/></r>")));
    auto seen = std::make_shared<QString>();
    modalTextOnNextBox(seen);
    EXPECT_FALSE(frame.ShowFile(files.write("bad.xml", "<r>\n<m>\n<n></m>\n</r>\n")));
    EXPECT_TRUE(seen->startsWith("Error| Result could not be loaded !")) << seen->toStdString();
    EXPECT_TRUE(seen->contains("(line 3)")) << seen->toStdString();
    EXPECT_EQ(frame.xmlView()->tree()->model()->rowCount(), 0);
    EXPECT_FALSE(frame.xmlView()->isDocumentLoaded());
}

TEST_F(XmlViewGui, HeaderMenuHidesColumnsWithoutWritingTheIniFile)
{
    TXmlView_Frame view(files.folder());
    view.show();
    view.SetupXmlView(1);
    ASSERT_TRUE(view.LoadResultFile(files.write("r.xml", R"(<R><M pos="0.0" datlen="8"/><M pos="1.0" datlen="8"/></R>)")));
    EXPECT_FALSE(view.tree()->isColumnHidden(PosColumn));
    QAction *pos = view.headerMenu()->actions().at(1);
    ASSERT_EQ(pos->text(), "Pos");
    pos->trigger();
    EXPECT_TRUE(view.tree()->isColumnHidden(PosColumn));
    EXPECT_FALSE(view.settings().Pos);
    EXPECT_FALSE(QFile::exists(view.iniFileName()));
    EXPECT_FALSE(view.tree()->isColumnHidden(NumberColumn));
}

QByteArray resultWithColumns(const QStringList &columns, bool lastBlank)
{
    QByteArray xml = "<R><JQT_INFORMATION><JQT_PREPROCESSORADDINFO>";
    for (const QString &c : columns)
        xml += "<" + c.toUtf8() + " WIDTH=\"12\"/>";
    xml += "</JQT_PREPROCESSORADDINFO></JQT_INFORMATION>";
    for (int m = 0; m < 2; ++m) {
        xml += "<M/><JQT_INFORMATION><JQT_PREPROCESSORADDINFO>";
        for (int k = 0; k < columns.size(); ++k)
            xml += "<v>" + QByteArray(lastBlank && k == columns.size() - 1 ? " " : "x") + "</v>";
        xml += "</JQT_PREPROCESSORADDINFO></JQT_INFORMATION>";
    }
    return xml + "<M/></R>";
}

TEST_F(XmlViewGui, ExtraColumnsAfterALoadAreExactlyThoseTheResultDeclares)
{
    TXmlView_Frame view(files.folder());
    view.resize(900, 300);
    view.show();
    view.SetupXmlView(1);
    ASSERT_TRUE(view.LoadResultFile(files.write("three.xml", resultWithColumns({"Time", "Port", "Empty"}, true))));
    EXPECT_EQ(view.tree()->model()->columnCount(), FirstExtraColumn + 3);
    EXPECT_EQ(view.headerMenu()->actions().size(), 4 + 1 + 3);
    EXPECT_TRUE(view.tree()->isColumnHidden(FirstExtraColumn + 2));
    EXPECT_FALSE(view.headerMenu()->actions().last()->isEnabled());
    const int w = QFontMetrics(view.tree()->font()).horizontalAdvance(QLatin1Char('W'));
    EXPECT_EQ(view.tree()->header()->sectionSize(FirstExtraColumn), 12 * w + 10);
    SaveScreenshot(view, "xmlview_extra_columns");

    view.SetupXmlView(1);
    ASSERT_TRUE(view.LoadResultFile(files.write("two.xml", resultWithColumns({"A", "B"}, false))));
    EXPECT_EQ(view.tree()->model()->columnCount(), FirstExtraColumn + 2);
    EXPECT_EQ(view.headerMenu()->actions().size(), 4 + 1 + 2);
    EXPECT_EQ(view.headerMenu()->actions().last()->text(), "B");
    EXPECT_FALSE(view.tree()->isColumnHidden(FirstExtraColumn + 1));
    for (const int column : {ParameterColumn, ValueColumn}) {
        EXPECT_FALSE(view.tree()->isColumnHidden(column)) << column;
        EXPECT_GT(view.tree()->header()->sectionSize(column), 20) << column;
    }
    view.headerMenu()->actions().last()->trigger();
    EXPECT_TRUE(view.tree()->isColumnHidden(FirstExtraColumn + 1));
}

// Expand All, Collapse All and their per-message forms on a result nested a hundred thousand
// levels deep, in both modes: none of them may take the stack down.
TEST_F(XmlViewGui, AResultNestedAHundredThousandLevelsExpandsAndCollapses)
{
    const QString path = files.write("deep.xml", testing::deeplyNested(100'000));
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        TXmlView_Frame view(files.folder());
        view.resize(900, 400);
        view.show();
        view.SetupXmlView(mode);
        ASSERT_TRUE(view.LoadResultFile(path));
        QTreeView *tree = view.tree();
        const QModelIndex message = view.model()->messageIndex(0);
        view.Expand_TBClick();
        QApplication::processEvents();
        // Down the chain of fields: expanded as deep as the view lays out, no further.
        QAbstractItemModel *model = tree->model();
        QModelIndex at = mode == 1 ? message : model->index(0, 0, message);
        while (tree->isExpanded(at))
            at = model->index(model->rowCount(at) - 1, 0, at);
        EXPECT_EQ(view.model()->depthOf(at), ResultTreeModel::MaxShownDepth);
        EXPECT_EQ(at.data().toString(), "Field");
        tree->expand(at); // by hand: stays closed
        EXPECT_FALSE(tree->isExpanded(at));
        // A row deeper down is shown through its ancestor at that level.
        const ResultTree &rows = view.model()->tree();
        TreeRow leaf = rows.message(0);
        while (rows.caption(leaf) != "Leaf")
            leaf = rows.nextInOrder(leaf);
        view.focusRow(leaf);
        EXPECT_EQ(tree->currentIndex(), at.sibling(at.row(), 0));
        tree->viewport()->repaint();
        SaveScreenshot(view, mode == 1 ? "xmlview_deep_expanded_decoder" : "xmlview_deep_expanded_plain");
        view.Collapse_TBClick();
        EXPECT_FALSE(tree->isExpanded(message));
        view.ExpNode_TBClick();
        EXPECT_TRUE(tree->isExpanded(message));
        view.CollNode_TBClick();
        EXPECT_FALSE(tree->isExpanded(message));
        EXPECT_EQ(tree->currentIndex(), message);
    }
}

// The file viewer's plain mode, its messages as rows of their own: after a result with three
// extra columns, one with two still shows names and values.
TEST_F(XmlViewGui, AfterAReloadWithFewerExtraColumnsNamesAndValuesStayShown)
{
    files.write("xmlview.ini", "[DR_General]\nRoot=0\n");
    TXmlFile_Frame frame;
    frame.resize(900, 300);
    frame.CreateXmlView(files.folder());
    frame.show();
    ASSERT_TRUE(frame.ShowFile(files.write("three.xml", resultWithColumns({"Time", "Port", "Empty"}, true))));
    ASSERT_TRUE(frame.ShowFile(files.write("two.xml", resultWithColumns({"A", "B"}, false))));
    QTreeView *tree = frame.xmlView()->tree();
    ASSERT_EQ(tree->model()->columnCount(), FirstExtraColumn + 2);
    for (const int column : {ParameterColumn, ValueColumn}) {
        EXPECT_FALSE(tree->isColumnHidden(column)) << column;
        EXPECT_GT(tree->header()->sectionSize(column), 20) << column;
    }
    QTest::qWait(20);
    SaveScreenshot(frame, "xmlview_plain_after_reload");
}

// What applies to decoder results alone is out of reach in the plain mode: the settings
// dialog's column and input-data boxes and its "Input Data" page, and "AddInfo", which has no
// window there.
TEST_F(XmlViewGui, DecoderResultControlsFollowTheMode)
{
    TXmlView_Frame view(files.folder());
    view.show();
    const QString path = files.write("r.xml", R"(<R><M pos="0.0" datlen="8"/><M pos="1.0" datlen="8"/></R>)");
    for (const int mode : {2, 1, 0, 1}) {
        SCOPED_TRACE(mode);
        view.SetupXmlView(mode);
        ASSERT_TRUE(view.LoadResultFile(path));
        const bool decoder = mode == 1;
        TMainSetting_Form *dialog = view.findChild<TMainSetting_Form *>();
        ASSERT_NE(dialog, nullptr);
        for (QCheckBox *box : {dialog->Pos_CB, dialog->Len_CB, dialog->Description_CB, dialog->Input_CB})
            EXPECT_EQ(box->isEnabled(), decoder) << box->text().toStdString();
        EXPECT_TRUE(dialog->No_CB->isEnabled());
        EXPECT_EQ(dialog->Pages->isTabVisible(1), decoder);
        EXPECT_EQ(dialog->Pages->tabText(1), "Input Data");
        EXPECT_EQ(view.action("AddInfo_TB")->isEnabled(), decoder);
    }
}

class SearchBoxGui : public XmlViewGui
{
protected:
    void SetUp() override
    {
        frame.resize(700, 400);
        files.write("xmlview.ini", "[DR_General]\nRoot=0\n"); // the three messages are rows of their own
        frame.CreateXmlView(files.folder());
        frame.show();
        ASSERT_TRUE(frame.ShowFile(files.write(
            "s.xml", R"(<r><m1><a><v>xabcx</v></a></m1><m2><abc>1</abc></m2><m3><b><c>ABC</c></b></m3></r>)")));
        frame.xmlView()->Collapse_TBClick();
        QTest::mouseClick(frame.Find_TB, Qt::LeftButton);
        box = frame.searchBox();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    }
    void typeAndSearch(const QString &text, int key = Qt::Key_F3)
    {
        box->Search_ComboBox->setFocus();
        box->Search_ComboBox->lineEdit()->clear();
        QTest::keyClicks(box->Search_ComboBox->lineEdit(), text);
        QTest::keyClick(box->Search_ComboBox->lineEdit(), Qt::Key(key));
    }
    QString focusedCaption() { return frame.xmlView()->tree()->currentIndex().data().toString(); }

    TXmlFile_Frame frame;
    TFltSearch_Form *box = nullptr;
};

TEST_F(SearchBoxGui, F3AndEnterFindTheNextMatchAndBringItIntoViewWithItsParentsExpanded)
{
    typeAndSearch("ABC");
    EXPECT_EQ(focusedCaption(), "v");
    QTreeView *tree = frame.xmlView()->tree();
    EXPECT_TRUE(tree->isExpanded(tree->currentIndex().parent()));
    EXPECT_TRUE(tree->isExpanded(tree->currentIndex().parent().parent()));
    QTest::keyClick(box->Search_ComboBox->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(focusedCaption(), "abc");
    QTest::mouseClick(box->Case_CB, Qt::LeftButton);
    QTest::mouseClick(box->Search_Button, Qt::LeftButton);
    EXPECT_EQ(focusedCaption(), "c");
    QTest::mouseClick(box->Bkwd_RB, Qt::LeftButton);
    auto seen = std::make_shared<QString>();
    modalTextOnNextBox(seen);
    QTest::mouseClick(box->Search_Button, Qt::LeftButton); // ABC matches nothing before, letter case kept
    EXPECT_EQ(*seen, "|not found");
    SaveScreenshot(*box, "xmlview_search_box");
}

TEST_F(SearchBoxGui, EmptyTextAndFilterHiddenMessagesNeverMatch)
{
    auto seen = std::make_shared<QString>();
    box->Search_ComboBox->lineEdit()->clear();
    modalTextOnNextBox(seen);
    QTest::mouseClick(box->Search_Button, Qt::LeftButton);
    EXPECT_EQ(*seen, "|not found");

    frame.xmlView()->model()->setMessageHidden(0, true);
    frame.xmlView()->tree()->setRowHidden(0, {}, true);
    typeAndSearch("abc");
    EXPECT_EQ(focusedCaption(), "abc");
    EXPECT_EQ(frame.xmlView()->model()->tree().messageNo(frame.xmlView()->focusedRow()), 2);
}

TEST_F(SearchBoxGui, ClosingWritesTheHistoryAndTheNextShowOffersIt)
{
    auto seen = std::make_shared<QString>();
    modalTextOnNextBox(seen); // "port" is nowhere
    typeAndSearch("port");
    QTest::mouseClick(box->Cancel_Button, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_FALSE(box->isVisible());
    QFile history(box->historyFileName());
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_EQ(history.readAll(), "port\n");
    box->show();
    EXPECT_EQ(box->Search_ComboBox->count(), 1);
    EXPECT_EQ(box->Search_ComboBox->currentText(), "");
}

} // namespace
} // namespace xmlview

namespace xmlview {
namespace {

class SettingsDialogGui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        files.write("xmlview.ini", "[DR_Docking]\nIniDisp=0\n");
        view.SetupXmlView(2);
        view.show();
    }
    // Runs the dialog through the view's "Settings" command; Act plays the user.
    void runDialog(std::function<void(TMainSetting_Form &)> act)
    {
        QTimer::singleShot(0, [this, act] {
            TMainSetting_Form &dialog = *view.settingsDialog();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            act(dialog);
        });
        view.Config_TBClick();
    }

    XmlFiles files;
    TXmlView_Frame view{files.folder()};
};

TEST_F(SettingsDialogGui, OkStoresTheControlsAndTheFileAlwaysGetsTheDockingKeysOn)
{
    bool fontChanged = false;
    runDialog([&](TMainSetting_Form &dialog) {
        QTest::mouseClick(dialog.SmallFont_CB, Qt::LeftButton);
        QTest::mouseClick(dialog.NoIniTree_RB, Qt::LeftButton);
        EXPECT_FALSE(dialog.Threshold_SpinEdit->isEnabled());
        SaveScreenshot(dialog, "xmlview_settings_dialog");
        QTest::mouseClick(dialog.OK_Button, Qt::LeftButton);
        fontChanged = dialog.FontChanged;
    });
    EXPECT_TRUE(fontChanged);
    EXPECT_TRUE(view.settings().SmallFont);
    EXPECT_FALSE(view.settings().IniTree);
    EXPECT_EQ(view.settings().IniThreshold, 500); // kept while disabled
    EXPECT_EQ(view.tree()->font().pointSize(), 8);
    XmlViewSettings stored;
    LoadXmlViewIni(view.iniFileName(), stored);
    EXPECT_TRUE(stored.IniDisp);
    EXPECT_TRUE(stored.SmallFont);
    EXPECT_FALSE(stored.IniTree);

    runDialog([&](TMainSetting_Form &dialog) {
        QTest::mouseClick(dialog.OK_Button, Qt::LeftButton);
        fontChanged = dialog.FontChanged;
    });
    EXPECT_FALSE(fontChanged);
}

TEST_F(SettingsDialogGui, AFilterFileChosenWithDotsStaysWhenTheDialogIsCancelled)
{
    runDialog([&](TMainSetting_Form &dialog) {
        dialog.AskFilterFile = [this](const QString &start) -> std::optional<QString> {
            EXPECT_EQ(start, files.folder());
            return files.folder() + "/filters.ini";
        };
        dialog.Pages->setCurrentIndex(2);
        QTest::mouseClick(dialog.Filter_Button, Qt::LeftButton);
        EXPECT_EQ(dialog.Filter_Label->toolTip(), files.folder() + "/filters.ini");
        QTest::mouseClick(dialog.SmallFont_CB, Qt::LeftButton); // not kept: Cancel
        QTest::mouseClick(dialog.Cancel_Button, Qt::LeftButton);
    });
    EXPECT_FALSE(view.settings().SmallFont);
    XmlViewSettings stored;
    LoadXmlViewIni(view.iniFileName(), stored);
    EXPECT_EQ(stored.FilterFile, files.folder() + "/filters.ini");
}

} // namespace
} // namespace xmlview

namespace xmlview {
namespace {

TEST(XmlViewHelp, F1OnASettingsPageAsksForItsContextAndAMissingPageSaysHelpNotAvailable)
{
    XmlFiles files;
    XmlViewSettings settings;
    TMainSetting_Form dialog(settings, files.folder());
    dialog.HelpFolder = files.folder() + "/help"; // holds no pages
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.Pages->setCurrentIndex(1);
    EXPECT_EQ(dialog.helpContext(), 1012);
    EXPECT_EQ(xmlViewHelpPage(dialog.HelpFolder, dialog.helpContext()), files.folder() + "/help/1012.html");
    auto seen = std::make_shared<QString>();
    modalTextOnNextBox(seen);
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(*seen, "|Help not available");
    EXPECT_TRUE(dialog.isVisible()); // and the dialog goes on
}

} // namespace
} // namespace xmlview
