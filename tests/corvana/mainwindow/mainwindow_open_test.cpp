// Opening logs through the real main window: the questions and their limits, the reload
// question, drops, pasted text, several files as one view, and the recent list.
#include "mainwindowfixture.h"

#include "engine/recentfiles.h"
#include "scriptedmsgdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

QByteArray lines(int count)
{
    return QByteArray(count, '\n');
}

// A file of Size bytes that takes no room on disk.
QString sparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_TRUE(file.resize(size));
    return path;
}

void dropFiles(QWidget &target, const QStringList &paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
}

QStringList questionTexts(const ScriptedMsgDialog &dialog)
{
    QStringList texts;
    for (const MsgDialogQuestion &question : dialog.questions())
        texts << question.Text;
    return texts;
}

const QString kSizeQuestion = QStringLiteral("File-size exceeds the configured max. FileSize - anyway loading");
const QString kTextQuestion = QStringLiteral("Perhaps not a text-file - loading anyway?");
const QString kLineQuestion = QStringLiteral("Line counter exceeds the configured max. Lines - anyway loading?");

} // namespace

TEST_F(MainWindowTest, OpenShowsTheFileWithCaptionStatusAndFirstRow)
{
    const QString path = writeLog("first.log", "alpha\nbeta\r\ngamma");
    form->OpenLogFile(path, true);

    EXPECT_EQ(grid().rowCount(), 3);
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_EQ(CurrentFileName, path);
    EXPECT_TRUE(form->windowTitle().startsWith("[1] Corvana64 - "));
    EXPECT_TRUE(form->windowTitle().endsWith("first.log"));
    EXPECT_EQ(form->MainLine_Panel->text(), "1 / 3");
    EXPECT_EQ(form->Len_Panel->text(), "5");
    EXPECT_EQ(form->File_Panel->text(), "0");
    EXPECT_EQ(RecentFiles, QStringList{path});
    EXPECT_FALSE(form->ViewEmpty);
}

// The limits hold at exactly the configured values and ask one step beyond them.
TEST_F(MainWindowTest, QuestionsComeJustBeyondTheConfiguredLimits)
{
    IniSettings.FileSize = 0;
    IniSettings.MaxLines = 1;
    QByteArray umlautAt999(999, 'a'), umlautAt1000(1000, 'a');
    umlautAt999 += "\xC3\xA4\n";
    umlautAt1000 += "\xC3\xA4\n";
    struct Case
    {
        const char *name;
        QString path;
        QStringList asked;
    } cases[] = {
        // 0.5 GB rounds to 0 (halves to the even number), one byte more to 1.
        {"half a gigabyte", sparseFile(dir.filePath("logs/half.log"), 500'000'000), {}},
        {"just over half", sparseFile(dir.filePath("logs/over.log"), 500'000'001), {kSizeQuestion}},
        {"umlaut in the first 1000 bytes", writeLog("u999.log", umlautAt999), {kTextQuestion}},
        {"umlaut after byte 1000", writeLog("u1000.log", umlautAt1000), {}},
        {"a million lines", writeLog("m.log", lines(1'000'000)), {}},
        {"a million and one", writeLog("m1.log", lines(1'000'001)), {kLineQuestion}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t rowsBefore = grid().rowCount();
        {
            ScriptedMsgDialog dialog;
            for (qsizetype i = 0; i < c.asked.size(); ++i)
                dialog.answer(2); // Cancel
            form->OpenLogFile(c.path, false);
            EXPECT_EQ(questionTexts(dialog), c.asked);
        }
        if (c.asked.isEmpty()) {
            ASSERT_NE(TextList, nullptr);
            EXPECT_EQ(TextList->FileName(), c.path);
        } else if (c.asked.first() == kLineQuestion) {
            // Refusing the line count leaves no store and an empty grid.
            EXPECT_EQ(TextList, nullptr);
            EXPECT_EQ(grid().rowCount(), 0);
        } else {
            // Refusing the size or text question leaves the view as it was.
            EXPECT_EQ(grid().rowCount(), rowsBefore);
        }
    }
}

TEST_F(MainWindowTest, ReloadQuestionOnlyForTheExactPath)
{
    const QString lower = writeLog("case.log", "one\n");
    const QString upper = writeLog("CASE.log", "one\ntwo\n");
    form->OpenLogFile(lower, true);
    {
        ScriptedMsgDialog dialog;
        dialog.answer(2); // No
        form->OpenLogFile(lower, true);
        EXPECT_EQ(questionTexts(dialog), QStringList{"File already loaded - do you want to reload?"});
    }
    {
        ScriptedMsgDialog dialog; // no question for another file
        form->OpenLogFile(upper, true);
    }
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(RecentFiles, (QStringList{upper, lower}));
}

TEST_F(MainWindowTest, DroppedFileReplacesViewAndResetsMarks)
{
    const QString first = writeLog("first.log", "a\nb\nc\nd\n");
    const QString second = writeLog("second.log", "x\ny\n");
    const QString third = writeLog("third.log", "z\n");
    form->OpenLogFile(first, false);
    grid().setCurrentRow(3);
    focusGrid();
    QTest::keyClick(&grid(), Qt::Key_F10);
    ASSERT_EQ(form->AreaStart(), 3);

    {
        ScriptedMsgDialog dialog;
        dialog.answer(1);
        dropFiles(*form, {second, third});
        EXPECT_EQ(questionTexts(dialog), QStringList{"Only one file will be opened"});
    }
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(CurrentFileName, second);
    EXPECT_TRUE(form->windowTitle().endsWith("second.log"));
    EXPECT_EQ(form->AreaStart(), -1);
    EXPECT_EQ(form->AreaEnd(), -1);
    EXPECT_EQ(RecentFiles.first(), second);
    // Esc after the drop touches no line of the old file.
    QTest::keyClick(&grid(), Qt::Key_Escape);
    EXPECT_EQ(LineRecords.size(), 2u);

    ScriptedMsgDialog dialog;
    dialog.answer(1);
    dropFiles(*form, {dir.filePath("logs/missing.log")});
    EXPECT_EQ(questionTexts(dialog), QStringList{"File could not be opened"});
    EXPECT_EQ(CurrentFileName, second);
}

TEST_F(MainWindowTest, FileDroppedOnAnotherWindowOpensInTheMainView)
{
    const QString log = writeLog("other.log", "p\nq\nr\n");
    QWidget toolWindow;
    toolWindow.resize(200, 100);
    toolWindow.show();
    form->AcceptDropsOnEveryWindow();
    EXPECT_TRUE(toolWindow.acceptDrops());
    dropFiles(toolWindow, {log});
    EXPECT_EQ(grid().rowCount(), 3);
    EXPECT_EQ(CurrentFileName, log);
}

TEST_F(MainWindowTest, PastedTextReplacesThenAdds)
{
    QGuiApplication::clipboard()->setText("one\r\ntwo\nthree");
    {
        ScriptedMsgDialog dialog; // an empty view asks nothing
        form->PasteFromClipboard();
    }
    EXPECT_EQ(grid().rowCount(), 3);
    EXPECT_EQ(form->windowTitle(), "[1] Corvana64 <<< Clipboard >>>");
    EXPECT_TRUE(CurrentFileName.isEmpty());
    EXPECT_TRUE(form->Save_TB->isEnabled());
    const QString firstTemp = TextList->FileName();
    EXPECT_TRUE(firstTemp.startsWith(TempFolder));

    QGuiApplication::clipboard()->setText("four\nfive");
    {
        ScriptedMsgDialog dialog;
        dialog.answer(2); // Add
        form->PasteFromClipboard();
        EXPECT_EQ(questionTexts(dialog), QStringList{"Do you want to relpace or add the content from the Clipboard?"});
    }
    ASSERT_EQ(grid().rowCount(), 5);
    EXPECT_EQ(TextList->GetLine(3, LineRecords[3].iChunk), "four");
    EXPECT_EQ(TextList->GetLine(2, LineRecords[2].iChunk), "three");
    EXPECT_NE(TextList->FileName(), firstTemp);
}

TEST_F(MainWindowTest, SeveralFilesOpenAsChunksOfOneView)
{
    const QString a = writeLog("a.log", "a1\na2\n");
    const QString b = writeLog("b.log", "b1\n");
    const QString c = writeLog("c.log", "c1\nc2\nc3\n");
    form->OpenLogFile(a, false);
    form->SetFilePicker([&](const TFilePickRequest &request) {
        EXPECT_TRUE(request.Multiple);
        return QStringList{a, b, c};
    });
    // In the dialog: c moves up above b, then Open.
    QTimer::singleShot(0, [&] {
        multiFile->File_VST->setCurrentItem(multiFile->File_VST->topLevelItem(2));
        multiFile->Up_TB->click();
        multiFile->Open_Button->click();
    });
    form->Files_TBClick();

    ASSERT_NE(TextList, nullptr);
    EXPECT_TRUE(TextList->MultiFiles());
    ASSERT_EQ(grid().rowCount(), 6);
    EXPECT_EQ(TextList->GetLine(2, LineRecords[2].iChunk), "c1");
    EXPECT_EQ(TextList->GetLine(5, LineRecords[5].iChunk), "b1");
    grid().setCurrentRow(5);
    form->Main_GridClick();
    EXPECT_EQ(form->File_Panel->text(), "2");
    EXPECT_FALSE(form->Live_TB->isEnabled());
    EXPECT_FALSE(form->DataGrab_TB->isEnabled());
    // The view is no longer the file opened before: opening it again asks nothing.
    EXPECT_TRUE(form->windowTitle().endsWith("a.log"));
    ScriptedMsgDialog dialog;
    form->OpenLogFile(a, false);
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(WaitCount, 0);
}

TEST_F(MainWindowTest, MultiFileOpenWithEveryFileDeletedKeepsTheView)
{
    const QString a = writeLog("a.log", "a1\na2\n");
    const QString b = writeLog("b.log", "b1\n");
    form->OpenLogFile(a, false);
    form->SetFilePicker([&](const TFilePickRequest &) { return QStringList{b}; });
    QTimer::singleShot(0, [&] {
        multiFile->File_VST->selectAll();
        multiFile->Del_TB->click();
        multiFile->Open_Button->click();
    });
    form->Files_TBClick();
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(TextList->FileName(), a);
    EXPECT_EQ(WaitCount, 0);
}

TEST_F(MainWindowTest, RecentListIsKeptInFileListTxt)
{
    const QString a = writeLog("a.log", "a\n");
    const QString b = writeLog("b.log", "b\n");
    const QString c = writeLog("c.log", "c\n");
    for (const QString &path : {a, b, c})
        form->OpenLogFile(path, true);
    ASSERT_EQ(RecentFiles, (QStringList{c, b, a}));

    // Choosing a in the window opens it and swaps it with the first entry.
    QTimer::singleShot(0, [&] {
        QTreeWidget *list = fileList->List_VST;
        ASSERT_EQ(list->topLevelItemCount(), 3);
        list->setCurrentItem(list->topLevelItem(2));
        fileList->OK_BitBtn->click();
    });
    form->FileList_TBClick();
    EXPECT_EQ(TextList->FileName(), a);
    EXPECT_EQ(RecentFiles, (QStringList{a, b, c}));

    const QString listFile = FileListFile;
    form->close();
    QFile stored(listFile);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), (a + "\r\n" + b + "\r\n" + c + "\r\n").toUtf8());

    // The next start reads it back.
    form.reset();
    form = std::make_unique<TMain_Form>(nullptr, QStringList{});
    EXPECT_EQ(RecentFiles, (QStringList{a, b, c}));
}

TEST_F(MainWindowTest, ClearingTheViewLeavesTheFileOnDisk)
{
    const QString path = writeLog("kept.log", "a\nb\n");
    form->OpenLogFile(path, false);
    ScriptedMsgDialog dialog;
    dialog.answer(1);
    EXPECT_TRUE(form->ConfirmReplaceContent(false));
    EXPECT_EQ(TextList, nullptr);
    EXPECT_EQ(grid().rowCount(), 0);
    EXPECT_TRUE(CurrentFileName.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "a\nb\n");
}

TEST_F(MainWindowTest, CommandLineOpensDashFAtShowAndTheFirstParameterAfterIt)
{
    const QString a = writeLog("a.log", "a\n");
    const QString b = writeLog("b.log", "b1\nb2\n");
    form->close();
    form.reset();
    form = std::make_unique<TMain_Form>(nullptr, QStringList{b, "-f", dir.filePath("logs/missing.log"), "-f", a});
    Main_Form = form.get();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The last "-f" pair wins and opens at the first show; the first parameter follows.
    ASSERT_NE(TextList, nullptr);
    EXPECT_EQ(TextList->FileName(), a);
    EXPECT_TRUE(QTest::qWaitFor([] { return TextList && TextList->Count() == 2; }));
    EXPECT_EQ(TextList->FileName(), b);
}
