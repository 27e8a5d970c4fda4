// Following a growing log in the main window with real clicks and keys: Live, Reload (F7),
// Break and Join, an applied slot catching a new line, and the data grabber's buttons.
#include "mainwindowfixture.h"

#include "components/CButton.h"
#include "engine/livereload.h"
#include "live/frm_datagrab.h"
#include "scriptedmsgdialog.h"

#include <QPlainTextEdit>
#include <QToolButton>

namespace {

class MainLiveTest : public MainWindowTest
{
protected:
    void open(const QByteArray &text)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
        path = writeLog("live.log", text);
        form->OpenLogFile(path, false);
        focusGrid();
    }
    void append(const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(bytes);
    }
    QList<QByteArray> shown()
    {
        QList<QByteArray> lines;
        for (const TStringObject &record : LineRecords)
            lines << TextList->GetLine(record.iLine, record.iChunk);
        return lines;
    }
    void click(QToolButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Slot 3 holds the pattern and is applied by a click on its button.
    void applySlot3(const char *pattern)
    {
        for (int n = 1; n <= FilterSlotCount; ++n) {
            InitFilterConfig(FilterSlots[n]);
            ApplyDefaultFilterColors(FilterSlots[n], n);
        }
        FilterSlots[3].sFilter = QString::fromLatin1(pattern);
        FilterSlots[3].bEnabled = true;
        form->RefreshFilterButtons();
        QTest::mouseClick(form->Sel_CB[2], Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::sendPostedEvents(form.get());
        ASSERT_TRUE(form->Sel_CB[2]->ButtonSub()->bpDown());
    }
    void pressF7() { QTest::keyClick(&grid(), Qt::Key_F7); }
    void saveScreenshot(const QString &name)
    {
        const QString dir = QStringLiteral(CORVANA_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        ASSERT_TRUE(form->grab().toImage().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    QString path;
};

TEST_F(MainLiveTest, LiveModeReloadsBreaksAndJoins)
{
    open("one\ntwo\n");
    EXPECT_FALSE(form->Break_TB->isEnabled());
    click(form->Live_TB);
    EXPECT_TRUE(form->Live_TB->isChecked());
    EXPECT_TRUE(form->LiveStatus_Panel->isVisible());
    EXPECT_TRUE(form->Reload_TB->isEnabled());
    EXPECT_TRUE(form->Break_TB->isEnabled());

    append("three\nfour\nfive\nunfinished");
    pressF7();
    EXPECT_EQ(grid().rowCount(), 5);
    EXPECT_EQ(shown(), (QList<QByteArray>{"one", "two", "three", "four", "five"}));
    pressF7(); // nothing new: nothing changes
    EXPECT_EQ(grid().rowCount(), 5);
    // The status timer fills the strip once a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Chunks_Panel->text().contains('2'); }, 3000))
        << form->Chunks_Panel->text().toStdString();
    saveScreenshot(QStringLiteral("mainwindow_live_status"));

    click(form->Break_TB);
    EXPECT_EQ(grid().rowCount(), 0);
    EXPECT_TRUE(form->Join_TB->isEnabled());
    append(" line\nsix\n");
    QTest::keyClick(&grid(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(shown(), (QList<QByteArray>{"unfinished line", "six"}));
    EXPECT_EQ(LineRecords[0].iLine, 0);
    click(form->Join_TB);
    EXPECT_FALSE(form->Join_TB->isEnabled());
    EXPECT_EQ(shown(), (QList<QByteArray>{"one", "two", "three", "four", "five", "unfinished line", "six"}));

    click(form->Live_TB);
    EXPECT_FALSE(form->LiveStatus_Panel->isVisible());
    EXPECT_FALSE(form->Break_TB->isEnabled());
    EXPECT_FALSE(form->Reload_TB->isEnabled());
}

TEST_F(MainLiveTest, AppliedSlotCatchesTheNewLineAtOnce)
{
    open("alpha needle\nbeta\n");
    ASSERT_NO_FATAL_FAILURE(applySlot3("needle"));
    EXPECT_EQ(FilterResult, TCardinalArray{0});
    click(form->Live_TB);
    append("one\nwith needle\nthree\n");
    click(form->Reload_TB);
    QCoreApplication::sendPostedEvents(form.get());
    EXPECT_EQ(grid().rowCount(), 5);
    EXPECT_EQ(FilterResult, (TCardinalArray{0, 3}));
    EXPECT_EQ(FilterResult_Form->Filter_Grid->rowCount(), 2);
    EXPECT_EQ(FilterSlots[3].iCount, 2);
}

// A log opened while its writer was inside a line, the line now ending (as "wc -l" and "grep -c"
// count the file): the grid shows each line once and the slot holds each hit once.
TEST_F(MainLiveTest, LineUnfinishedAtTheOpenIsReplacedWholeWithItsHit)
{
    open("x0 start\nx1 ALPHA7 one\nx1 ALP");
    ASSERT_NO_FATAL_FAILURE(applySlot3("ALP"));
    EXPECT_EQ(grid().rowCount(), 3) << "the unfinished line shows as it stands";
    EXPECT_EQ(FilterResult, (TCardinalArray{1, 2}));
    click(form->Live_TB);
    append("HA7 two\nx2 three\n");
    click(form->Reload_TB);
    QCoreApplication::sendPostedEvents(form.get());
    EXPECT_EQ(grid().rowCount(), 4);
    EXPECT_EQ(shown(), (QList<QByteArray>{"x0 start", "x1 ALPHA7 one", "x1 ALPHA7 two", "x2 three"}));
    EXPECT_EQ(FilterResult, (TCardinalArray{1, 2}));
    EXPECT_EQ(FilterSlots[3].iCount, 2);
    EXPECT_EQ(FilterResult_Form->Filter_Grid->rowCount(), 2);
}

TEST_F(MainLiveTest, LineEditorOnTheUnfinishedLineShowsItWholeAfterTheReload)
{
    open("x0 start\nx1 unfin");
    grid().setCurrentRow(1);
    QTest::keyClick(&grid(), Qt::Key_F2);
    ASSERT_TRUE(form->Edit_Memo->isVisible());
    EXPECT_EQ(form->Edit_Memo->toPlainText(), "x1 unfin");
    click(form->Live_TB);
    append("ished\n");
    pressF7();
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(form->Edit_Memo->toPlainText(), "x1 unfinished");
}

TEST_F(MainLiveTest, ShrunkFileIsToldOnceAndTheViewStays)
{
    open("first line\nsecond line\n");
    click(form->Live_TB);
    ScriptedMsgDialog dialogs;
    dialogs.answer(1);
    ASSERT_TRUE(QFile::resize(path, 3));
    pressF7();
    pressF7();
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_TRUE(dialogs.questions()[0].Text.contains("truncated or replaced"));
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(shown(), (QList<QByteArray>{"fir", ""})) << "the bytes that went read as nothing";
    // All there is of the file is loaded: the strip says so, not a multiple of it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->FileSize_Panel->text() == "23 / 3"; }, 3000))
        << form->FileSize_Panel->text().toStdString();
    EXPECT_EQ(form->Percent_Panel->text(), "100%");
    saveScreenshot(QStringLiteral("mainwindow_live_truncated"));
}

TEST_F(MainLiveTest, DecliningTheDataGrabberLeavesTheView)
{
    open("kept\n");
    ScriptedMsgDialog dialogs;
    dialogs.answer(2);
    click(form->DataGrab_TB);
    EXPECT_FALSE(form->DataGrab_TB->isChecked());
    EXPECT_EQ(grid().rowCount(), 1);
    EXPECT_TRUE(form->Open_TB->isEnabled());
}

TEST_F(MainLiveTest, DataGrabberEmptiesTheViewKeepsLiveModeAndEndsWithTheRecorder)
{
    open("replaced\n");
    // Without a source dialog the recorder finds no source and closes again, as on Close.
    auto recorder = std::make_unique<TGrabber_Form>();
    Grabber_Form = recorder.get();
    ScriptedMsgDialog dialogs;
    dialogs.answer(1);
    click(form->DataGrab_TB);
    EXPECT_TRUE(form->DataGrab_TB->isChecked());
    EXPECT_EQ(grid().rowCount(), 0);
    EXPECT_EQ(TextList, nullptr);
    EXPECT_EQ(form->windowTitle(), "[1] Corvana64 <<< Live-Data >>>");
    EXPECT_TRUE(form->Save_TB->isEnabled());
    EXPECT_FALSE(form->Open_TB->isEnabled());
    EXPECT_FALSE(form->Paste_TB->isEnabled());
    EXPECT_TRUE(form->LiveStatus_Panel->isVisible());
    EXPECT_TRUE(recorder->isVisible());
    click(form->Live_TB);
    EXPECT_TRUE(form->Live_TB->isChecked()) << "live mode stays while grabbing";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder->isVisible(); }, 3000));
    EXPECT_FALSE(form->DataGrab_TB->isChecked());
    EXPECT_TRUE(form->Open_TB->isEnabled());
    EXPECT_FALSE(form->Save_TB->isEnabled());
    EXPECT_EQ(form->LiveStatus_Panel->isVisible(), IniSettings.ShowLiveStatus);
    Grabber_Form = nullptr;
}

TEST_F(MainLiveTest, GrabFileBecomesTheViewOnlyWithoutAStoreAndAnInactiveStoreGoes)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
    // A store whose file was gone when it was made cannot show the grab file: it is freed.
    TextList = new TTextList(dir.filePath("missing.log"));
    ASSERT_FALSE(TextList->Active());
    const QString grab = QDir(TempFolder).filePath("grab.txt");
    QFile file(grab);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("first\r\nsecond\r\n");
    file.close();
    form->LoadGrabFile();
    ASSERT_TRUE(TextList);
    EXPECT_EQ(TextList->FileName(), grab);
    EXPECT_EQ(grid().rowCount(), 2);
    path = grab;
    append("third\r\n");
    form->LoadGrabFile(); // a store exists: nothing happens
    EXPECT_EQ(grid().rowCount(), 2);
    form->ReloadGrownFile();
    EXPECT_EQ(shown(), (QList<QByteArray>{"first", "second", "third"}));
    // The recorder's reloads follow the line rules as well: a CR ends its row at once, and the
    // LF that completes the pair later is no row of its own.
    append("fourth\r");
    form->ReloadGrownFile();
    EXPECT_EQ(shown(), (QList<QByteArray>{"first", "second", "third", "fourth"}));
    append("\nfifth\r\n");
    form->ReloadGrownFile();
    EXPECT_EQ(shown(), (QList<QByteArray>{"first", "second", "third", "fourth", "fifth"}));
    EXPECT_EQ(grid().rowCount(), 5);
}

} // namespace
