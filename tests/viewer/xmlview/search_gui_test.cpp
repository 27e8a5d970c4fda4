#include "viewer/xmlview/filtername.h"
#include "viewer/xmlview/fr_xmlview.h"
#include "viewer/xmlview/gonode.h"
#include "viewer/xmlview/search.h"
#include "viewer/xmlview/searchhistory.h"
#include "viewer/xmlview/xmlviewsearch.h"

#include "modaldialogs.h"
#include "screenshot.h"
#include "xmlfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeView>

#include <gtest/gtest.h>

namespace xmlview {
namespace {

using testing::XmlFiles;

// Eight decoded messages; the value "hit" stands in all but the third and the fifth.
QByteArray eightMessages()
{
    QByteArray xml = "<R>";
    for (int i = 1; i <= 8; ++i)
        xml += "<Msg pos=\"0.0\" datlen=\"16\"><Id pos=\"0.0\" datlen=\"8\" dr=\"message number\">" + QByteArray::number(i)
               + "</Id><Val pos=\"1.0\" datlen=\"8\" dr=\"the value\">" + (i == 3 || i == 5 ? "no" : "hit")
               + "</Val></Msg>";
    return xml + "</R>";
}

// The title and text of the next message box, which the user closes with OK.
std::shared_ptr<QString> answerNextBox()
{
    auto seen = std::make_shared<QString>();
    WhenModalShows<QMessageBox>([seen](QMessageBox &box) {
        *seen = box.windowTitle() + QLatin1Char('|') + box.text();
        box.accept();
    });
    return seen;
}

class SearchWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", files.folder().toUtf8() + "/config");
        view.resize(1900, 420); // every tool button shows, none goes into the overflow
        view.SetupXmlView(1);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_TRUE(view.LoadResultFile(files.write("eight.xml", eightMessages())));
        view.Expand_TBClick();
        form = view.search()->searchForm();
        goTo = view.search()->goToForm();
    }
    void TearDown() override
    {
        if (form)
            form->hide();
        if (goTo)
            goTo->hide();
        qunsetenv("XDG_CONFIG_HOME");
    }

    void clickButton(const char *name)
    {
        QWidget *button = view.toolBar()->widgetForAction(view.action(QLatin1String(name)));
        ASSERT_TRUE(button && button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The focused row as "message/field".
    QString focused()
    {
        const QModelIndex current = view.tree()->currentIndex();
        const QString number = QString::number(view.model()->tree().messageNo(view.model()->rowAt(current)));
        return current.parent().isValid() ? number + QLatin1Char('/') + current.data().toString() : number;
    }
    void typeSearch(const char *text)
    {
        form->Search_ComboBox->lineEdit()->clear();
        QTest::keyClicks(form->Search_ComboBox->lineEdit(), QLatin1String(text));
    }
    void toggleColumn(int item)
    {
        form->Search_CLB->setCurrentRow(item);
        QTest::keyClick(form->Search_CLB, Qt::Key_Space);
    }

    XmlFiles files;
    TXmlView_Frame view{files.folder()};
    QPointer<TSearch_Form> form;
    QPointer<TGoTo_Form> goTo;
};

TEST_F(SearchWindows, FindNextMarksStepsAndEndsWithTheInformation)
{
    clickButton("Search_TB");
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Search - Result (1)");
    // A window of its own on the desktop, on top, first shown over the middle of the view.
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_LT((form->frameGeometry().center() - view.window()->frameGeometry().center()).manhattanLength(), 40);
    EXPECT_FALSE(form->Next_BitBtn->isEnabled()); // no text yet
    EXPECT_FALSE(view.action("GoMark_TB")->isEnabled());
    typeSearch("HIT");
    ASSERT_TRUE(form->Next_BitBtn->isEnabled());
    QTest::mouseClick(form->Mark_CB, Qt::LeftButton);
    EXPECT_TRUE(form->ClearMark_CB->isEnabled());
    // Only the values: the parameter names and descriptions hold no "hit".
    toggleColumn(0);
    toggleColumn(2);
    QTest::mouseClick(form->Next_BitBtn, Qt::LeftButton);
    EXPECT_EQ(focused(), "1/Val");
    EXPECT_EQ(view.MarkCount(), 6);
    EXPECT_TRUE(view.action("GoMark_TB")->isEnabled());
    EXPECT_TRUE(form->Next_BitBtn->isEnabled());
    EXPECT_EQ(view.CurrentMessage(), 1);

    for (const char *next : {"2/Val", "4/Val", "6/Val", "7/Val", "8/Val"}) {
        QTest::mouseClick(form->Next_BitBtn, Qt::LeftButton);
        EXPECT_EQ(focused(), next);
    }
    EXPECT_EQ(view.CurrentMessage(), 8);
    view.tree()->scrollToTop();
    view.tree()->resize(760, 360);
    QTest::qWait(20);
    SaveScreenshot(*view.tree(), "xmlview_search_marks");
    SaveScreenshot(*form, "xmlview_search_window");

    const auto seen = answerNextBox();
    QTest::mouseClick(form->Next_BitBtn, Qt::LeftButton);
    EXPECT_EQ(*seen, "Information|End of Data reached !");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(focused(), "8/Val");
    // The next step starts over at the first row.
    QTest::mouseClick(form->Next_BitBtn, Qt::LeftButton);
    EXPECT_EQ(focused(), "1/Val");

    // Backward, over a message a filter hides.
    view.model()->setMessageHidden(1, true);
    view.tree()->setRowHidden(1, {}, true);
    QTest::mouseClick(form->Back_RB, Qt::LeftButton);
    view.tree()->setCurrentIndex(view.model()->indexOf(view.model()->tree().message(3)));
    QTest::mouseClick(form->Next_BitBtn, Qt::LeftButton);
    EXPECT_EQ(focused(), "1/Val");
}

TEST_F(SearchWindows, TheOptionsSetTheNewSearchAndFindNextRules)
{
    clickButton("Search_TB");
    typeSearch("hit");
    EXPECT_FALSE(form->ClearMark_CB->isEnabled());
    QTest::mouseClick(form->Mark_CB, Qt::LeftButton);
    EXPECT_TRUE(form->isNewSearch());
    QTest::mouseClick(form->Mark_CB, Qt::LeftButton);
    EXPECT_FALSE(form->isNewSearch()); // the next step goes on with the previous search
    EXPECT_FALSE(form->ClearMark_CB->isEnabled());
    QTest::mouseClick(form->Next_BitBtn, Qt::LeftButton);
    EXPECT_EQ(view.MarkCount(), 0);
    for (int item : {0, 1, 2})
        toggleColumn(item);
    EXPECT_FALSE(form->Next_BitBtn->isEnabled());
    toggleColumn(1);
    EXPECT_TRUE(form->Next_BitBtn->isEnabled());
    EXPECT_TRUE(form->isNewSearch());
    form->Search_ComboBox->lineEdit()->clear();
    EXPECT_FALSE(form->Next_BitBtn->isEnabled());
}

TEST_F(SearchWindows, MarksAddUpWithoutClearBeforeAndGoToNextMarkWraps)
{
    clickButton("Search_TB");
    QTest::mouseClick(form->Mark_CB, Qt::LeftButton);
    QTest::mouseClick(form->ClearMark_CB, Qt::LeftButton);
    toggleColumn(0);
    toggleColumn(2);
    typeSearch("no");
    QTest::mouseClick(form->Next_BitBtn, Qt::LeftButton);
    EXPECT_EQ(view.MarkCount(), 2);
    typeSearch("hit");
    QTest::mouseClick(form->Next_BitBtn, Qt::LeftButton);
    EXPECT_EQ(view.MarkCount(), 8);
    typeSearch("no");
    QTest::mouseClick(form->Next_BitBtn, Qt::LeftButton);
    EXPECT_EQ(view.MarkCount(), 8); // each row once

    view.tree()->setCurrentIndex(view.model()->indexOf(view.model()->tree().message(7)));
    clickButton("GoMark_TB");
    EXPECT_EQ(focused(), "8/Val");
    // With a tool window's button down the mark is shown as a click on the tree would show it.
    QSignalSpy clicks(view.search(), &XmlViewSearch::treeClickRequested);
    view.action("Value_TB")->setChecked(true);
    clickButton("GoMark_TB");
    EXPECT_EQ(focused(), "1/Val"); // round to the first mark
    EXPECT_EQ(clicks.count(), 1);
    view.action("Value_TB")->setChecked(false);

    view.ClearMarks();
    EXPECT_EQ(view.MarkCount(), 0);
    EXPECT_FALSE(view.action("GoMark_TB")->isEnabled());
    // A new load starts without marks.
    typeSearch("hit");
    QTest::mouseClick(form->Next_BitBtn, Qt::LeftButton);
    ASSERT_GT(view.MarkCount(), 0);
    ASSERT_TRUE(view.action("GoMark_TB")->isEnabled());
    ASSERT_TRUE(view.LoadResultFile(files.write("eight.xml", eightMessages())));
    EXPECT_EQ(view.MarkCount(), 0);
    EXPECT_FALSE(view.action("GoMark_TB")->isEnabled());
}

TEST_F(SearchWindows, GoToMessageKeepsTheNumberInRangeAndTellsOfHiddenMessages)
{
    view.action("GoNumber_TB")->trigger(); // the menu's "Go To Node" runs the same action
    ASSERT_TRUE(goTo->isVisible());
    EXPECT_EQ(goTo->windowTitle(), "GoTo Message");
    EXPECT_EQ(goTo->Msg_SpinEdit->value(), 1);
    EXPECT_EQ(goTo->Msg_SpinEdit->maximum(), 8);
    struct Typed
    {
        const char *text;
        int value;
    };
    for (const Typed typed : {Typed{"99", 8}, Typed{"0", 1}, Typed{"5", 5}}) {
        goTo->Msg_SpinEdit->selectAll();
        QTest::keyClicks(goTo->Msg_SpinEdit, QLatin1String(typed.text));
        QTest::keyClick(goTo->Msg_SpinEdit, Qt::Key_Return);
        EXPECT_EQ(goTo->Msg_SpinEdit->value(), typed.value) << typed.text;
    }
    EXPECT_EQ(focused(), "5");
    EXPECT_TRUE(goTo->isVisible()); // stays open for the next number
    SaveScreenshot(*goTo, "xmlview_goto_window");

    view.model()->setMessageHidden(6, true);
    view.tree()->setRowHidden(6, {}, true);
    goTo->Msg_SpinEdit->setValue(7);
    const QPoint before = goTo->pos();
    const auto seen = answerNextBox();
    QTest::mouseClick(goTo->OK_BitBtn, Qt::LeftButton);
    EXPECT_EQ(*seen, "Information|Message is not visible !");
    EXPECT_EQ(focused(), "5");
    EXPECT_EQ(goTo->pos(), before);
    QTest::mouseClick(goTo->Cancel_BitBtn, Qt::LeftButton);
    EXPECT_FALSE(goTo->isVisible());
}

TEST_F(SearchWindows, ClosingKeepsTheTextOnceAtTheTopOfTheHistory)
{
    ASSERT_TRUE(SaveSearchHistory({"older"}));
    clickButton("Search_TB");
    EXPECT_EQ(form->Search_ComboBox->count(), 1);
    for (int round = 0; round < 2; ++round) {
        typeSearch("abc");
        QTest::mouseClick(form->Cancel_BitBtn, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
        clickButton("Search_TB");
    }
    EXPECT_EQ(LoadSearchHistory(), QStringList({"abc", "older"}));
    EXPECT_EQ(form->Search_ComboBox->itemText(0), "abc");
    EXPECT_EQ(form->Search_ComboBox->count(), 2);
}

TEST_F(SearchWindows, GetLongnameTakesTheNamePickedInThePicker)
{
    clickButton("Search_TB");
    ASSERT_TRUE(form->Longname_BitBtn->isEnabled());
    WhenModalShows<TFilterName_Form>([](TFilterName_Form &picker) {
        const QList<QTreeWidgetItem *> found = picker.tree()->findItems("Val", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        picker.tree()->setCurrentItem(found.first());
        for (QPushButton *button : picker.findChildren<QPushButton *>())
            if (button->text() == "OK")
                QTest::mouseClick(button, Qt::LeftButton);
    });
    QTest::mouseClick(form->Longname_BitBtn, Qt::LeftButton);
    EXPECT_EQ(form->Search_ComboBox->currentText(), "Val");
    EXPECT_TRUE(form->Next_BitBtn->isEnabled());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(SearchWindows, ExtraColumnsOfTheResultJoinTheColumnList)
{
    ASSERT_TRUE(view.LoadResultFile(files.write(
        "extra.xml", "<R><JQT_INFORMATION><JQT_PREPROCESSORADDINFO><Src/><Dst/></JQT_PREPROCESSORADDINFO></JQT_INFORMATION>"
                     "<JQT_INFORMATION><JQT_PreProcessorAddInfo><Src>alpha</Src><Dst>beta</Dst></JQT_PreProcessorAddInfo>"
                     "</JQT_INFORMATION><Msg pos=\"0.0\"><F pos=\"0.0\" datlen=\"8\">x</F><G pos=\"1.0\" datlen=\"8\">y</G></Msg>"
                     "<Msg pos=\"0.0\"><F pos=\"0.0\" datlen=\"8\">x</F><G pos=\"1.0\" datlen=\"8\">y</G></Msg></R>")));
    ASSERT_EQ(form->Search_CLB->count(), 5);
    EXPECT_EQ(form->Search_CLB->item(4)->text(), "Dst");
    EXPECT_EQ(form->Search_CLB->item(4)->checkState(), Qt::Unchecked);
    clickButton("Search_TB");
    for (int item : {0, 1, 2, 4})
        toggleColumn(item);
    // Building every message's fields keeps the list and its ticks.
    view.Expand_TBClick();
    ASSERT_EQ(form->Search_CLB->count(), 5);
    EXPECT_EQ(form->Search_CLB->item(4)->checkState(), Qt::Checked);
    view.tree()->setCurrentIndex({}); // from nothing focused the first message is tested too
    typeSearch("BETA");
    QTest::mouseClick(form->Next_BitBtn, Qt::LeftButton);
    EXPECT_EQ(focused(), "1");
    ASSERT_TRUE(view.LoadResultFile(files.write("eight.xml", eightMessages())));
    EXPECT_EQ(form->Search_CLB->count(), 3);
}

TEST_F(SearchWindows, ExitFreesBothWindowsAndTheNextSetUpMakesThemAgain)
{
    clickButton("Search_TB");
    ASSERT_TRUE(form->isVisible());
    view.action(QStringLiteral("mi_Exit"))->trigger();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(goTo.isNull());
    EXPECT_EQ(view.search(), nullptr);
    view.action(QStringLiteral("Search_TB"))->trigger(); // nothing left to show: no crash

    view.SetupXmlView(1);
    ASSERT_TRUE(view.LoadResultFile(files.write("again.xml", eightMessages())));
    ASSERT_NE(view.search(), nullptr);
    form = view.search()->searchForm();
    goTo = view.search()->goToForm();
    clickButton("Search_TB");
    EXPECT_TRUE(form->isVisible());
}

} // namespace
} // namespace xmlview

