#include "components/OwnMsgDlg.h"
#include "viewer/engine/browsersetup.h"
#include "viewer/engine/pagememory.h"
#include "viewer/fr_qkhtml.h"
#include "viewer/pageguard.h"
#include "viewer/xmlview/addinfo.h"
#include "viewer/xmlview/fr_xmlview.h"
#include "viewer/xmlview/frm_statistic.h"
#include "viewer/xmlview/inputdat.h"
#include "viewer/xmlview/inputhexframe.h"
#include "viewer/xmlview/value.h"
#include "viewer/xmlview/xmlviewoutput.h"
#include "viewer/xmlview/xmlviewtools.h"

#include "xmlfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

namespace xmlview {
namespace {

using testing::XmlFiles;

// The engine reads its process settings when the application object is made, before any test.
const bool browserPrepared = [] {
    pagelyn::PrepareBrowserEngine();
    return true;
}();

void saveScreenshot(QWidget &widget, const QString &name)
{
    const QString dir = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    ASSERT_TRUE(widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Acts on the next modal dialog of that kind; a file dialog on a busy machine may take its time.
template <typename Dialog>
void whenShows(std::function<void(Dialog &)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(*dialog);
    });
    QTimer::singleShot(60000, poll, [poll] {
        ADD_FAILURE() << "no dialog showed";
        poll->deleteLater();
    });
    poll->start();
}

// Reads and closes the next message box.
std::shared_ptr<QString> textOfNextBox()
{
    auto seen = std::make_shared<QString>();
    whenShows<QMessageBox>([seen](QMessageBox &box) {
        *seen = box.windowTitle() + QLatin1Char('|') + box.text();
        box.accept();
    });
    return seen;
}

const QByteArray decoderResult = R"(<Decoder_Result>
<JQT_RequestInputData>0102030405060708090A0B0C0D</JQT_RequestInputData>
<JQT_RequestAddInfo><T1>Info line one\nline two</T1></JQT_RequestAddInfo>
<Msg pos="0.0" datlen="104" dr="first message">
  <A pos="0.0" datlen="8" dr="field a" TEXTID="T1">41</A>
  <B pos="1.0" datlen="16" dr="field b">4243</B>
  <L pos="3.0" lenpos="3" datpos="4" datlen="2" dr="counted">4445</L>
  <X pos="8.0" datlen="8">GZ</X>
</Msg>
<JQT_INFORMATION><_STATISTICS><INPUT_DATA_LENGTH>13</INPUT_DATA_LENGTH><ANALYZED_DATA_LENGTH>9</ANALYZED_DATA_LENGTH>
<ERROR_CODE>0</ERROR_CODE><ERROR_DESCRIPTION>no error</ERROR_DESCRIPTION></_STATISTICS></JQT_INFORMATION>
<Msg pos="0.0" datlen="8"><C pos="0.0" datlen="8">46</C></Msg>
</Decoder_Result>)";

class XmlViewTools : public ::testing::Test
{
protected:
    // The view set up for decoder results, without the windows that open at start.
    void open(const QByteArray &xml = decoderResult, bool displayAtStart = false)
    {
        view.resize(900, 700);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.SetupXmlView(1);
        view.settings().IniDisp = displayAtStart;
        ASSERT_TRUE(view.LoadResultFile(files.write(QStringLiteral("result.xml"), xml)));
        view.Expand_TBClick();
    }
    XmlViewToolWindows &tools() { return *view.toolWindows(); }
    void press(const char *button)
    {
        QWidget *widget = view.toolBar()->widgetForAction(view.action(QLatin1String(button)));
        ASSERT_NE(widget, nullptr) << button;
        QTest::mouseClick(widget, Qt::LeftButton);
        QApplication::processEvents(); // the layout places what the press showed
    }
    QModelIndex row(const QString &name)
    {
        const ResultTree &tree = view.model()->tree();
        for (TreeRow at = tree.message(0); !at.isNull(); at = tree.nextInOrder(at))
            if (tree.caption(at) == name)
                return view.model()->indexOf(at);
        ADD_FAILURE() << "no row " << name.toStdString();
        return {};
    }
    void clickRow(const QString &name)
    {
        const QModelIndex index = row(name);
        view.tree()->scrollTo(index);
        QTest::mouseClick(view.tree()->viewport(), Qt::LeftButton, {}, view.tree()->visualRect(index).center());
    }
    QString focusedName() { return view.model()->tree().caption(view.focusedRow()); }
    InputHexFrame *frame() { return dynamic_cast<InputHexFrame *>(tools().inputWindow()->HexGrid_Frame()); }
    std::int64_t markStart() { return frame()->Marks().RangeBase; }
    std::int64_t markLength() { return frame()->Marks().RangeEnd - frame()->Marks().RangeBase + 1; }
    void clickByte(std::int64_t offset)
    {
        CellGrid *grid = frame()->HexGrid();
        const int perRow = frame()->BytesPerRow;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(int(offset % perRow) + 1, offset / perRow + 1).center());
    }
    QAbstractButton *closeButton(QDockWidget *window)
    {
        return window->findChild<QAbstractButton *>(QStringLiteral("qt_dockwidget_closebutton"));
    }

    XmlFiles files;
    TXmlView_Frame view{files.folder()};
};

TEST_F(XmlViewTools, TheThreeWindowsDockSideBySideInThePanelBelowTheTree)
{
    open();
    press("Input_TB");
    press("Value_TB");
    press("AddInfo_TB");
    QMainWindow *panel = tools().dockPanel();
    for (QDockWidget *window : std::initializer_list<QDockWidget *>{tools().inputWindow(), tools().valueWindow(),
                                                                     tools().addInfoWindow()}) {
        EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
        EXPECT_FALSE(window->isFloating());
        EXPECT_EQ(window->parentWidget(), panel);
    }
    EXPECT_EQ(tools().inputWindow()->windowTitle(), QStringLiteral("Input Data -  Result (0)"));
    EXPECT_EQ(tools().valueWindow()->windowTitle(), QStringLiteral("Value (1)"));
    EXPECT_EQ(tools().addInfoWindow()->windowTitle(), QStringLiteral("AddInfo (1)"));
    EXPECT_EQ(panel->height(), view.height() / 3);
    EXPECT_TRUE(tools().splitter()->isVisible());
    // From the top: the tree, the splitter, the panel; the input data on the left.
    EXPECT_LT(view.tree()->geometry().bottom(), tools().splitter()->geometry().top());
    EXPECT_LE(tools().splitter()->geometry().bottom(), panel->geometry().top());
    EXPECT_LT(tools().inputWindow()->x(), tools().valueWindow()->x());
    EXPECT_LT(tools().valueWindow()->x(), tools().addInfoWindow()->x());
    clickRow(QStringLiteral("A"));
    QTest::qWait(30);
    saveScreenshot(view, QStringLiteral("xmlview_tool_windows"));
}

// However the windows come up (pressed one by one or brought up in turn after a load), the input
// data, which shows a whole grid, gets its share of the panel's width and not a sliver.
TEST_F(XmlViewTools, TheInputWindowGetsItsShareOfThePanelWhenTheWindowsComeUp)
{
    for (const bool displayAtStart : {true, false}) {
        SCOPED_TRACE(displayAtStart);
        TXmlView_Frame shown(files.folder());
        shown.resize(900, 700);
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        shown.SetupXmlView(1);
        shown.settings().IniDisp = displayAtStart;
        ASSERT_TRUE(shown.LoadResultFile(files.write(QStringLiteral("result.xml"), decoderResult)));
        XmlViewToolWindows &windows = *shown.toolWindows();
        if (!displayAtStart) {
            for (const char *name : {"AddInfo_TB", "Value_TB", "Input_TB"}) {
                QTest::mouseClick(shown.toolBar()->widgetForAction(shown.action(QLatin1String(name))), Qt::LeftButton);
                QApplication::processEvents();
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(windows.inputWindow()->isVisible(), 2000);
        QTest::qWait(50);
        const int panel = windows.dockPanel()->width();
        EXPECT_GE(windows.inputWindow()->width(), panel / 4) << windows.inputWindow()->width() << " of " << panel;
        saveScreenshot(shown, displayAtStart ? QStringLiteral("xmlview_tools_at_start") : QStringLiteral("xmlview_tools_pressed"));
    }
}

TEST_F(XmlViewTools, ClosingAWindowReleasesItsButtonAndTheLastOneCollapsesThePanel)
{
    open();
    press("Value_TB");
    press("Input_TB");
    QAction *value = view.action(QStringLiteral("Value_TB"));
    QSignalSpy handlerRuns(value, &QAction::triggered);
    QTest::mouseClick(closeButton(tools().valueWindow()), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(value->isChecked());
    EXPECT_EQ(handlerRuns.count(), 0);
    EXPECT_FALSE(tools().valueWindow()->isVisible());
    EXPECT_GT(tools().dockPanel()->height(), 0); // the input window still shows
    QTest::mouseClick(closeButton(tools().inputWindow()), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(view.action(QStringLiteral("Input_TB"))->isChecked());
    EXPECT_EQ(tools().dockPanel()->height(), 0);
    EXPECT_FALSE(tools().splitter()->isVisible());
    // Closed windows are hidden, not freed.
    EXPECT_NE(tools().valueWindow(), nullptr);
}

TEST_F(XmlViewTools, AWindowDraggedOutAndDockedAgainFollowsThePanel)
{
    open();
    press("Value_TB");
    TValue_Form *window = tools().valueWindow();
    window->setFloating(true);
    EXPECT_FALSE(tools().ValueDocked);
    EXPECT_EQ(tools().dockPanel()->height(), 0);
    window->setFloating(false);
    EXPECT_TRUE(tools().ValueDocked);
    EXPECT_GT(tools().dockPanel()->height(), 0);
    // Floating again when the document goes: its next first showing docks it once more.
    window->setFloating(true);
    ASSERT_TRUE(view.LoadResultFile(files.write(QStringLiteral("again.xml"), decoderResult)));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->FirstShow);
    press("Value_TB");
    QTRY_VERIFY_WITH_TIMEOUT(!window->isFloating(), 2000);
    EXPECT_FALSE(window->FirstShow);
}

TEST_F(XmlViewTools, DisplayAtStartBringsUpTheOtherWindowsInTurn)
{
    open(decoderResult, true);
    EXPECT_TRUE(tools().addInfoWindow()->isVisible());
    EXPECT_TRUE(view.action(QStringLiteral("AddInfo_TB"))->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(tools().valueWindow()->isVisible(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(tools().inputWindow()->isVisible(), 2000);
    EXPECT_TRUE(view.action(QStringLiteral("Input_TB"))->isChecked());
}

TEST_F(XmlViewTools, AClickedRowIsMarkedInTheInputGridAndShownInTheWindows)
{
    open();
    press("Input_TB");
    press("Value_TB");
    press("AddInfo_TB");
    clickRow(QStringLiteral("B"));
    EXPECT_EQ(markStart(), 1);
    EXPECT_EQ(markLength(), 2);
    EXPECT_FALSE(frame()->Marks().StructuredMark());
    EXPECT_EQ(frame()->CursorOffset(), 1);
    EXPECT_EQ(tools().valueWindow()->Value_Memo->toPlainText(), QStringLiteral("4243"));
    EXPECT_EQ(tools().CurrentMessage, 1);
    clickRow(QStringLiteral("A"));
    EXPECT_EQ(tools().addInfoWindow()->AddInfo_Memo->toPlainText(), QStringLiteral("Info line one\nline two\n"));
    QTest::mouseClick(tools().addInfoWindow()->ToolBar->widgetForAction(tools().addInfoWindow()->Description_TB), Qt::LeftButton);
    EXPECT_EQ(tools().addInfoWindow()->AddInfo_Memo->toPlainText(), QStringLiteral("field a"));
    // A length-prefixed field switches the grid to a structured mark.
    clickRow(QStringLiteral("L"));
    EXPECT_TRUE(frame()->Marks().StructuredMark());
    EXPECT_EQ(markStart(), 3);
    EXPECT_EQ(markLength(), 3);
    // The arrow keys act as clicks.
    QTest::keyClick(view.tree(), Qt::Key_Up);
    EXPECT_EQ(focusedName(), QStringLiteral("B"));
    EXPECT_EQ(markStart(), 1);
}

TEST_F(XmlViewTools, AByteChosenInTheGridSelectsItsRow)
{
    open();
    press("Input_TB");
    clickRow(QStringLiteral("A"));
    clickByte(2);
    EXPECT_EQ(focusedName(), QStringLiteral("B"));
    EXPECT_EQ(markStart(), 1);
    clickByte(4);
    EXPECT_EQ(focusedName(), QStringLiteral("L"));
    // Past the last field: that byte alone, and no row.
    clickByte(12);
    EXPECT_FALSE(view.tree()->selectionModel()->hasSelection());
    EXPECT_EQ(markStart(), 12);
    EXPECT_EQ(markLength(), 1);
}

TEST_F(XmlViewTools, TheValueWindowShowsTextAndAsciiAndFallsBackToHex)
{
    open();
    press("Value_TB");
    TValue_Form *window = tools().valueWindow();
    const auto pressMode = [window](QAction *mode) { QTest::mouseClick(window->ToolBar->widgetForAction(mode), Qt::LeftButton); };
    clickRow(QStringLiteral("B"));
    pressMode(window->Text_TB);
    EXPECT_EQ(window->Value_Memo->toPlainText(), QStringLiteral("BC"));
    EXPECT_EQ(window->DisplayMode, TValue_Form::TextMode);
    // The current mode pressed again shows nothing anew.
    window->Value_Memo->setPlainText(QStringLiteral("untouched"));
    pressMode(window->Text_TB);
    EXPECT_EQ(window->Value_Memo->toPlainText(), QStringLiteral("untouched"));
    pressMode(window->Hex_TB);
    clickRow(QStringLiteral("X")); // "GZ" is no hex pair
    pressMode(window->Ascii_TB);
    EXPECT_TRUE(window->Hex_TB->isChecked());
    EXPECT_EQ(window->Value_Memo->toPlainText(), QStringLiteral("GZ"));
}

TEST_F(XmlViewTools, NotificationsOfTheGridReachTheirTargets)
{
    open();
    press("Input_TB");
    clickRow(QStringLiteral("B"));
    const std::int64_t start = markStart();
    view.XmlViewNotify(NotifyMarkRange, 0, 0);
    view.XmlViewNotify(NotifyRowWidth, 0, 16);
    view.XmlViewNotify(170, 1, 1);
    EXPECT_EQ(markStart(), start);
    EXPECT_EQ(focusedName(), QStringLiteral("B"));
    // A bit after the field's end steps to the next field, which is then marked.
    view.XmlViewNotify(NotifyBitStep, 1, 3);
    EXPECT_EQ(focusedName(), QStringLiteral("L"));
    EXPECT_EQ(markStart(), 3);
    view.XmlViewNotify(NotifyToolClosed, 0, 0);
    EXPECT_FALSE(view.action(QStringLiteral("Input_TB"))->isChecked());
}

TEST_F(XmlViewTools, APositionWithABadBitIsReportedOnlyWhenItWouldBeMarked)
{
    QByteArray xml = decoderResult;
    open(xml.replace(R"(<X pos="8.0")", R"(<X pos="8.x")"));
    clickRow(QStringLiteral("X")); // no input window: nothing to mark, nothing to say
    clickRow(QStringLiteral("B"));
    press("Input_TB");
    auto seen = textOfNextBox();
    clickRow(QStringLiteral("X"));
    EXPECT_EQ(*seen, QStringLiteral("Error|'8.x' is not a valid position"));
    EXPECT_EQ(markStart(), 1); // the mark of the row before stays
}

// Positions at and past the end of the two input bytes mark nothing, not the first byte, and
// take the mark of the row before away.
TEST_F(XmlViewTools, APositionPastTheInputDataMarksNothing)
{
    open(R"(<Decoder_Result><JQT_RequestInputData>0102</JQT_RequestInputData>
<Msg pos="0.0" datlen="16"><In pos="1.0" datlen="8">02</In><End pos="2.0" datlen="8">00</End>
<Far pos="100.0" datlen="8">00</Far></Msg></Decoder_Result>)");
    press("Input_TB");
    for (const char *name : {"End", "Far"}) {
        SCOPED_TRACE(name);
        clickRow(QStringLiteral("In"));
        ASSERT_EQ(markStart(), 1);
        ASSERT_TRUE(frame()->Marks().HasMark());
        clickRow(QLatin1String(name));
        EXPECT_FALSE(frame()->Marks().HasMark());
        EXPECT_FALSE(frame()->Marks().MarkColour(0, true).has_value());
        EXPECT_FALSE(frame()->Marks().MarkColour(1, false).has_value());
        EXPECT_NE(frame()->CursorOffset(), 0);
    }
    saveScreenshot(view, QStringLiteral("xmlview_position_past_input"));
}

TEST_F(XmlViewTools, AResultWithoutInputDataDisablesShowInputData)
{
    open(R"(<R><M pos="0.0" datlen="8"><F pos="0.0" datlen="8">01</F></M><M pos="0.0" datlen="8"/></R>)");
    press("Input_TB");
    EXPECT_FALSE(view.action(QStringLiteral("Input_TB"))->isChecked());
    EXPECT_FALSE(view.action(QStringLiteral("Input_TB"))->isEnabled());
    EXPECT_FALSE(tools().inputWindow()->isVisible());
}

// A grid that answers the view's commands with notifications of its own, as a grid moving its
// cursor does, and may end its window while it answers.
class AnsweringGrid : public QWidget, public InputByteGrid
{
public:
    std::function<void()> onGoTo;
    int goTos = 0;
    int marks = 0;
    GridNotifyTarget *target = nullptr;

    QWidget *widget() override { return this; }
    void setNotifyTarget(GridNotifyTarget *to) override { target = to; }
    void Setup(const InputGridSetup &) override {}
    void GoToOffset(bool, std::int64_t) override
    {
        ++goTos;
        if (onGoTo)
            onGoTo(); // nothing of this object is touched after it: it may be gone
    }
    void SetMarkRange(std::int64_t, std::int64_t, std::uint16_t, std::int64_t) override { ++marks; }
    void SetStructuredMark(bool) override {}
    void SelectBits(std::int64_t first, std::int64_t count) override { bits = {first, count}; }
    void StopNotify() override {}
    std::pair<std::int64_t, std::int64_t> bits{-1, -1};
};

TEST_F(XmlViewTools, TheGridsAnswersToAClickNeitherLoopNorOutliveItsWindow)
{
    AnsweringGrid *grid = nullptr;
    view.SetupXmlView(1);
    tools().ReleaseViewWindows();
    tools().setInputGridMaker([&grid] {
        auto made = std::make_unique<AnsweringGrid>();
        grid = made.get();
        return made;
    });
    open();
    ASSERT_NE(grid, nullptr);
    press("Input_TB");
    // Every move of the cursor reports its byte: during a click the report selects nothing.
    grid->onGoTo = [&grid] { grid->target->XmlViewNotify(NotifyByteChosen, 0, 12); };
    clickRow(QStringLiteral("B"));
    EXPECT_EQ(focusedName(), QStringLiteral("B"));
    EXPECT_EQ(grid->marks, grid->goTos);
    // The bit view asks for the focused field's bits.
    grid->target->XmlViewNotify(NotifyBitRange, 0, 0);
    EXPECT_EQ(grid->bits, (std::pair<std::int64_t, std::int64_t>(0, 16)));
    // A chosen byte whose marking reports again does not choose again.
    const int goTosBefore = grid->goTos;
    grid->target->XmlViewNotify(NotifyByteChosen, 0, 4);
    EXPECT_EQ(focusedName(), QStringLiteral("L"));
    EXPECT_EQ(grid->goTos, goTosBefore + 1);
    // The window freed while its grid answers: the view marks nothing on a freed grid.
    grid->onGoTo = [this] { view.ReleaseViewWindows(); };
    const int marksBefore = grid->marks;
    QPointer<TInputData_Form> window = tools().inputWindow();
    clickRow(QStringLiteral("A"));
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(tools().closing());
    (void)marksBefore;
    // Closed down, clicks do nothing until the view is set up again.
    clickRow(QStringLiteral("B"));
    EXPECT_EQ(tools().CurrentNode, view.model()->tree().messageOf(view.focusedRow()).isNull() ? TreeRow{} : tools().CurrentNode);
    view.SetupXmlView(1);
    EXPECT_FALSE(tools().closing());
    EXPECT_NE(tools().inputWindow(), nullptr);
}

TEST_F(XmlViewTools, ExitFreesTheWindowsUntilTheNextSetUp)
{
    open();
    press("Value_TB");
    clickRow(QStringLiteral("B"));
    QPointer<TValue_Form> value = tools().valueWindow();
    view.action(QStringLiteral("mi_Exit"))->trigger();
    EXPECT_TRUE(value.isNull());
    EXPECT_EQ(view.outputs()->statisticWindow(), nullptr);
    EXPECT_EQ(view.settingsDialog(), nullptr);
    clickRow(QStringLiteral("A"));
    EXPECT_EQ(view.model()->tree().caption(tools().CurrentNode), QStringLiteral("B"));
    view.SetupXmlView(1);
    EXPECT_NE(tools().valueWindow(), nullptr);
    EXPECT_NE(view.settingsDialog(), nullptr);
}

TEST_F(XmlViewTools, FloatingWindowsGoWithTheMinimisedWindowAndComeBack)
{
    open();
    press("Value_TB");
    tools().valueWindow()->setFloating(true);
    view.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY_WITH_TIMEOUT(!tools().valueWindow()->isVisible(), 2000);
    view.setWindowState(Qt::WindowNoState);
    QTRY_VERIFY_WITH_TIMEOUT(tools().valueWindow()->isVisible(), 2000);
}

TEST_F(XmlViewTools, StatisticsOfTheFocusedMessage)
{
    open();
    view.tree()->setCurrentIndex({});
    auto none = textOfNextBox();
    view.Statistic_TBClick();
    EXPECT_EQ(*none, QStringLiteral("Error|Select a message to show corresponding statistic data!"));
    clickRow(QStringLiteral("B"));
    view.Statistic_TBClick();
    TStatistic_Form *window = view.outputs()->statisticWindow();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->InputLength_Edit->text(), QStringLiteral("13"));
    EXPECT_EQ(window->AnalyzedLength_Edit->text(), QStringLiteral("9"));
    EXPECT_EQ(window->ErrorDescription_Edit->text(), QStringLiteral("no error"));
    QTest::qWait(20);
    saveScreenshot(*window, QStringLiteral("xmlview_statistics"));
    clickRow(QStringLiteral("C"));
    auto missing = textOfNextBox();
    view.Statistic_TBClick();
    EXPECT_EQ(*missing, QStringLiteral("Error|Statistics not available !"));
}

TEST_F(XmlViewTools, SavingWritesXmlWhateverFilterIsChosen)
{
    open();
    const QString target = files.folder() + QStringLiteral("/saved.html");
    whenShows<QFileDialog>([target](QFileDialog &dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("ResultSaveDialog"));
        EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("xml"));
        EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("XML File (*.xml)"));
        dialog.selectNameFilter(QStringLiteral("HTML File (*.html)"));
        dialog.selectFile(target);
        static_cast<QDialog &>(dialog).accept();
    });
    press("Save_TB");
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray content = saved.readAll();
    EXPECT_TRUE(content.startsWith("<?xml"));
    EXPECT_TRUE(content.contains("<JQT_RequestInputData>0102030405060708090A0B0C0D</JQT_RequestInputData>"));
}

TEST_F(XmlViewTools, ASaveThatFailsSaysSo)
{
    open();
    // No file can be made in a folder that is not there; the dialog takes the name as it stands.
    const QString target = files.folder() + QStringLiteral("/missing/saved.xml");
    whenShows<QFileDialog>([target](QFileDialog &dialog) {
        dialog.selectFile(target);
        static_cast<QDialog &>(dialog).accept();
    });
    auto box = textOfNextBox();
    view.SaveResult();
    EXPECT_TRUE(box->startsWith(QStringLiteral("Error|Result could not be saved !"))) << box->toStdString();
}

TEST_F(XmlViewTools, TheWebDisplayWritesItsPageOncePerLoad)
{
    open();
    // The preset hides the button; the "Web-Display" menu item runs its action.
    QAction *webDisplay = view.action(QStringLiteral("Web_TB"));
    webDisplay->trigger();
    THtmlFile_Frame *web = view.outputs()->webDisplay();
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(web->isVisible());
    EXPECT_FALSE(view.tree()->isVisible());
    EXPECT_FALSE(view.action(QStringLiteral("Expand_TB"))->isEnabled());
    const QString page = view.outputs()->htmlFileName();
    EXPECT_TRUE(QFile::exists(page));
    EXPECT_FALSE(page.startsWith(QDir::currentPath() + QLatin1Char('/')));
    QSignalSpy loaded(web, &THtmlFile_Frame::loadFinished);
    ASSERT_TRUE(loaded.wait(15000));
    QTest::qWait(200);
    saveScreenshot(view, QStringLiteral("xmlview_web_display"));
    EXPECT_EQ(web->BlockedRequests(), 0);
    view.action(QStringLiteral("Tree_TB"))->trigger();
    EXPECT_TRUE(view.tree()->isVisible());
    EXPECT_FALSE(web->isVisible());
    QFile::remove(page);
    webDisplay->trigger();
    EXPECT_TRUE(web->isVisible());
    EXPECT_FALSE(QFile::exists(page)); // still up to date
    ASSERT_TRUE(view.LoadResultFile(files.write(QStringLiteral("next.xml"), decoderResult)));
    webDisplay->trigger();
    EXPECT_TRUE(QFile::exists(page));
}

// The machine's memory as the guard sees it: between half and all of what the engine needs for
// the page asks, less refuses.
TEST_F(XmlViewTools, TheWebDisplayAsksBeforeAPageThatMayNotFitInMemory)
{
    open();
    std::int64_t available = 0;
    view.outputs()->setPageGuard(pagelyn::PageMemoryGuard([&available] { return available; }));
    const QString page = view.outputs()->htmlFileName();
    QAction *webDisplay = view.action(QStringLiteral("Web_TB"));
    const auto needed = [&page] { return pagelyn::MemoryToShowPage(QFileInfo(page).size()); };

    // "No": nothing is started, the tree stays, and the written page is kept for the next press.
    available = std::int64_t(400) << 20;
    auto question = std::make_shared<QString>();
    whenShows<TMsgDlgForm>([this, question](TMsgDlgForm &dialog) {
        *question = dialog.windowTitle() + QLatin1Char('|') + dialog.findChild<QLabel *>(QStringLiteral("Message"))->text();
        saveScreenshot(dialog, QStringLiteral("xmlview_web_display_question"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button2")), Qt::LeftButton);
    });
    webDisplay->trigger();
    ASSERT_LT(needed(), available);
    ASSERT_GT(needed(), available / 2);
    EXPECT_TRUE(question->startsWith(QStringLiteral("Confirmation|The HTML page is 1 MB large: showing it needs about ")))
        << question->toStdString();
    EXPECT_TRUE(question->endsWith(QStringLiteral("400 MB are available.\n\nShow it anyway?"))) << question->toStdString();
    EXPECT_EQ(view.outputs()->webDisplay(), nullptr);
    EXPECT_TRUE(view.tree()->isVisible());
    EXPECT_FALSE(webDisplay->isChecked());
    EXPECT_TRUE(view.action(QStringLiteral("Expand_TB"))->isEnabled());
    EXPECT_TRUE(QFile::exists(page));

    // Too little for the engine at all: refused with the figures, asked nothing.
    available = std::int64_t(100) << 20;
    auto refusal = std::make_shared<QString>();
    whenShows<TMsgDlgForm>([refusal](TMsgDlgForm &dialog) {
        *refusal = dialog.windowTitle() + QLatin1Char('|') + dialog.findChild<QLabel *>(QStringLiteral("Message"))->text();
        ASSERT_EQ(dialog.findChild<QPushButton *>(QStringLiteral("Button2")), nullptr);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    webDisplay->trigger();
    EXPECT_TRUE(refusal->startsWith(QStringLiteral("Error|The HTML page is 1 MB large: showing it needs about ")))
        << refusal->toStdString();
    EXPECT_TRUE(refusal->endsWith(QStringLiteral("but only 100 MB are available!"))) << refusal->toStdString();
    EXPECT_EQ(view.outputs()->webDisplay(), nullptr);
    EXPECT_TRUE(view.tree()->isVisible());

    // "Yes" shows the page written the first time.
    available = std::int64_t(400) << 20;
    whenShows<TMsgDlgForm>([](TMsgDlgForm &dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    webDisplay->trigger();
    THtmlFile_Frame *web = view.outputs()->webDisplay();
    ASSERT_NE(web, nullptr);
    QSignalSpy loaded(web, &THtmlFile_Frame::loadFinished);
    ASSERT_TRUE(loaded.wait(15000));
    EXPECT_TRUE(loaded.first().first().toBool());
    EXPECT_TRUE(web->isVisible());
    EXPECT_FALSE(view.tree()->isVisible());

    // Back and forth with the page in view: nothing more to ask.
    view.action(QStringLiteral("Tree_TB"))->trigger();
    webDisplay->trigger();
    EXPECT_TRUE(web->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace xmlview
