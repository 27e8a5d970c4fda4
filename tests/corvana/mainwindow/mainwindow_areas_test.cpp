// The Filter Area dialog and the Copy Selected Area dialog through the real main window, driven
// by clicks and keys inside their modal loops: ranges by texts, each target, the batch border of
// the file target and the choices each kind of area offers.
#include "mainwindowfixture.h"

#include "filters/frm_copyarea.h"
#include "filters/frm_fltarea.h"
#include "engine/usertools.h"
#include "scriptedmsgdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

class AreaTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        fltArea = std::make_unique<TFltArea_Form>();
        FltArea_Form = fltArea.get();
        copyArea = std::make_unique<TCopyArea_Form>();
        CopyArea_Form = copyArea.get();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
    }
    void TearDown() override
    {
        copyArea.reset();
        fltArea.reset();
        for (TToolSettings &tool : IniSettings.Tools)
            tool = TToolSettings();
        IniSettings.BeginText.clear();
        IniSettings.EndText.clear();
        qunsetenv("ARGV_RECORD");
        MainWindowTest::TearDown();
    }
    // Line i reads "line <i>", with " BEGIN" on line 3 and " END" on line 7.
    void open(int lines)
    {
        QByteArray log;
        for (int i = 0; i < lines; ++i)
            log += "line " + QByteArray::number(i) + (i == 3 ? " BEGIN" : "") + (i == 7 ? " END" : "") + "\n";
        form->OpenLogFile(writeLog("area.log", log), false);
        ASSERT_EQ(grid().rowCount(), lines);
        focusGrid();
    }
    static QByteArray expectedLines(int first, int last)
    {
        QByteArray text;
        for (int i = first; i <= last; ++i)
            text += "line " + QByteArray::number(i) + (i == 3 ? " BEGIN" : "") + (i == 7 ? " END" : "") + "\r\n";
        return text;
    }
    // Runs Step once Dialog shows, inside its modal loop.
    static void whenShown(QWidget *dialog, std::function<void()> step)
    {
        auto *timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, dialog, step] {
            if (!dialog->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            step();
        });
        timer->start();
    }
    // F10 on two rows of the main grid marks the area and opens the copy dialog.
    void markMainArea(int first, int last)
    {
        // A closed dialog hands the activation back; a user clicks into the grid.
        focusGrid();
        grid().setCurrentRow(first);
        QTest::keyClick(&grid(), Qt::Key_F10);
        ASSERT_EQ(form->AreaStart(), first);
        grid().setCurrentRow(last);
        QTest::keyClick(&grid(), Qt::Key_F10);
    }
    // On the indicator: a radio button takes clicks on its indicator and caption only.
    static void clickRadio(QRadioButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    void saveScreenshot(QWidget *window, const char *name)
    {
        QDir().mkpath(QStringLiteral(SCREENSHOT_FOLDER));
        EXPECT_TRUE(window->grab().save(QStringLiteral(SCREENSHOT_FOLDER "/") + QLatin1String(name) + ".png"));
    }
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    std::unique_ptr<TFltArea_Form> fltArea;
    std::unique_ptr<TCopyArea_Form> copyArea;
};

// Begin and end found by their texts, the range copied into the filter panel; the copy dialog
// of a Filter Area range starts at "Filter-Panel" with "Decoder" off; nothing stays marked.
TEST_F(AreaTest, TextsFindTheRangeThatGoesIntoTheFilterPanel)
{
    open(20);
    IniSettings.BeginText = QStringLiteral("BEGIN");
    IniSettings.EndText = QStringLiteral("END");
    bool copyShown = false;
    whenShown(fltArea.get(), [&] {
        EXPECT_EQ(fltArea->Begin_Edit->text(), QStringLiteral("BEGIN"));
        EXPECT_FALSE(fltArea->OK_Button->isEnabled());
        QTest::mouseClick(fltArea->BeginCheck_TB, Qt::LeftButton);
        EXPECT_EQ(fltArea->BeginLine(), 3);
        // The end follows a begin set above it.
        EXPECT_EQ(fltArea->EndLine(), 3);
        EXPECT_EQ(fltArea->BeginPrev_Edit->text(), QStringLiteral("line 3 BEGIN"));
        QTest::mouseClick(fltArea->EndCheck_TB, Qt::LeftButton);
        EXPECT_EQ(fltArea->EndLine(), 7);
        EXPECT_EQ(fltArea->Lines_Panel->text(), QStringLiteral("4"));
        ASSERT_TRUE(fltArea->OK_Button->isEnabled());
        saveScreenshot(fltArea.get(), "filter_area");
        whenShown(copyArea.get(), [&] {
            copyShown = true;
            EXPECT_TRUE(copyArea->Filter_RB->isChecked());
            EXPECT_FALSE(copyArea->Decoder_RB->isEnabled());
            EXPECT_FALSE(copyArea->Tool_RB[0]->isEnabled());
            EXPECT_EQ(copyArea->Tool_RB[0]->text(), QStringLiteral("Tool-1 [Tool_1]"));
            saveScreenshot(copyArea.get(), "copy_area");
            QTest::mouseClick(copyArea->OK_Button, Qt::LeftButton);
        });
        QTest::mouseClick(fltArea->OK_Button, Qt::LeftButton);
    });
    QTest::mouseClick(form->FltArea_TB, Qt::LeftButton);
    ASSERT_TRUE(copyShown);
    EXPECT_EQ(FilterResult, (TCardinalArray{3, 4, 5, 6, 7}));
    EXPECT_EQ(FilterResult_Form->Filter_Grid->rowCount(), 5);
    EXPECT_EQ(form->AreaStart(), -1);
    EXPECT_EQ(form->AreaEnd(), -1);
}

// A text that is not there says so and leaves the numbers; the end is looked for from the begin.
TEST_F(AreaTest, MissingTextSaysNotFoundAndEndSearchStartsAtTheBegin)
{
    open(20);
    ScriptedMsgDialog dialogs;
    dialogs.answer(1);
    whenShown(fltArea.get(), [&] {
        fltArea->Begin_Edit->clear();
        QTest::keyClicks(fltArea->Begin_Edit, QStringLiteral("nowhere"));
        QTest::mouseClick(fltArea->BeginCheck_TB, Qt::LeftButton);
        EXPECT_EQ(fltArea->BeginLine(), 0);
        // Begin and end text on the same line: the range has one line, OK stays off.
        fltArea->Begin_Edit->setText(QStringLiteral("BEGIN"));
        fltArea->End_Edit->setText(QStringLiteral("line 3"));
        QTest::mouseClick(fltArea->BeginCheck_TB, Qt::LeftButton);
        QTest::mouseClick(fltArea->EndCheck_TB, Qt::LeftButton);
        EXPECT_EQ(fltArea->EndLine(), 3);
        EXPECT_FALSE(fltArea->OK_Button->isEnabled());
        // The end set below the begin takes the begin with it.
        fltArea->End_SpinEdit->setValue(1);
        EXPECT_EQ(fltArea->BeginLine(), 1);
        QTest::mouseClick(fltArea->Cancel_Button, Qt::LeftButton);
    });
    QTest::mouseClick(form->FltArea_TB, Qt::LeftButton);
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_EQ(dialogs.questions()[0].Text, QStringLiteral(">>> not found <<<"));
    EXPECT_TRUE(FilterResult.empty());
    EXPECT_EQ(form->AreaStart(), -1);
}

// A file of more than one batch of 100,000 lines holds every line of the area once, in order.
TEST_F(AreaTest, FileTargetWritesEveryLineAcrossTheBatchBorder)
{
    open(100'010);
    const QString target = dir.filePath(QStringLiteral("home/area.log"));
    form->SetSavePicker([&](const QString &) { return target; });
    whenShown(copyArea.get(), [&] {
        // Over 1000 rows past the first: no clipboard.
        EXPECT_FALSE(copyArea->Clip_RB->isEnabled());
        clickRadio(copyArea->File_RB);
        QTest::mouseClick(copyArea->OK_Button, Qt::LeftButton);
    });
    markMainArea(2, 100'004);
    EXPECT_TRUE(readAll(target) == expectedLines(2, 100'004));
    EXPECT_EQ(IniSettings.SaveDir, dir.filePath(QStringLiteral("home/")));
}

// The clipboard gets the area; 1001 rows keep it offered, a tool whose button is enabled gets
// the area's text in its file while the clipboard stays as it was.
TEST_F(AreaTest, ClipboardAndToolTargets)
{
    open(2000);
    whenShown(copyArea.get(), [&] {
        EXPECT_TRUE(copyArea->Clip_RB->isEnabled());
        clickRadio(copyArea->Clip_RB);
        QTest::mouseClick(copyArea->OK_Button, Qt::LeftButton);
    });
    markMainArea(10, 1010);
    EXPECT_EQ(QApplication::clipboard()->text().toUtf8(), expectedLines(10, 1010));

    const QString record = dir.filePath(QStringLiteral("record"));
    qputenv("ARGV_RECORD", record.toLocal8Bit());
    IniSettings.Tools[2].ToolApp = QStringLiteral(TOOL_RECORDER);
    IniSettings.Tools[2].ToolName = QStringLiteral("Recorder");
    form->UpdateToolButtons();
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    whenShown(copyArea.get(), [&] {
        EXPECT_EQ(copyArea->Tool_RB[2]->text(), QStringLiteral("Tool-3 [Recorder]"));
        ASSERT_TRUE(copyArea->Tool_RB[2]->isEnabled());
        clickRadio(copyArea->Tool_RB[2]);
        QTest::mouseClick(copyArea->OK_Button, Qt::LeftButton);
    });
    markMainArea(4, 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(record); }, 10000));
    EXPECT_EQ(readAll(record + QStringLiteral(".file")), expectedLines(4, 6));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_FALSE(ToolInputFromClipboard);
}

// Rows marked in the filter result grid cannot go back there: "Filter-Panel" is off and the
// choice moves to "Main-Panel", which shows the rows' lines as the new main view.
TEST_F(AreaTest, ResultGridAreaGoesToTheMainPanel)
{
    open(30);
    FilterResult = TCardinalArray{1, 5, 9, 12, 20};
    FilterResult_Form->SyncRowCount();
    whenShown(copyArea.get(), [&] {
        EXPECT_FALSE(copyArea->Filter_RB->isEnabled());
        EXPECT_TRUE(copyArea->Main_RB->isChecked());
        QTest::mouseClick(copyArea->OK_Button, Qt::LeftButton);
    });
    form->ProcessSelectedArea(1, 3, 0);
    ASSERT_EQ(grid().rowCount(), 3);
    EXPECT_TRUE(CurrentFileName.endsWith(QStringLiteral(".tmp")));
    EXPECT_EQ(readAll(CurrentFileName), QByteArray("line 5\r\nline 9\r\nline 12\r\n"));
}

} // namespace
