// The export of the listed lines through the real main window and its result window: the save
// with its proposed name and folder, the move into the main view, search-result mode and a
// save that fails.
#include "mainwindowfixture.h"

#include "components/CButton.h"
#include "sharedforms/savedialog.h"
#include "scriptedmsgdialog.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QToolButton>

namespace {

class MainExportTest : public MainWindowTest
{
protected:
    // Line i holds "error" when i % 10 == 3 and "warn" when i % 4 == 1.
    void open(int lines)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
        QByteArray log;
        for (int i = 0; i < lines; ++i)
            log += "line " + QByteArray::number(i) + (i % 10 == 3 ? " error" : "") + (i % 4 == 1 ? " warn" : "") + "\n";
        logPath = writeLog("export.log", log);
        form->OpenLogFile(logPath, true);
        ASSERT_EQ(grid().rowCount(), lines);
        for (int n = 1; n <= FilterSlotCount; ++n)
            InitFilterConfig(FilterSlots[n]);
        FilterSlots[1].sFilter = QStringLiteral("error");
        FilterSlots[1].bEnabled = true;
        FilterSlots[2].sFilter = QStringLiteral("warn");
        FilterSlots[2].bEnabled = true;
        form->RefreshFilterButtons();
        focusGrid();
    }
    void clickSlot(int n) { QTest::mouseClick(form->Sel_CB[std::size_t(n - 1)], Qt::LeftButton, {}, QPoint(5, 5)); }
    void settle() { QCoreApplication::sendPostedEvents(form.get()); }
    static QByteArray linesWith(int lines, const std::function<bool(int)> &test)
    {
        QByteArray text;
        for (int i = 0; i < lines; ++i)
            if (test(i))
                text += "line " + QByteArray::number(i) + (i % 10 == 3 ? " error" : "") + (i % 4 == 1 ? " warn" : "") + "\r\n";
        return text;
    }
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QString logPath;
};

// A remembered folder that is gone: the dialog proposes the tick-count name in the temporary
// folder; the chosen file gets the listed lines with CR LF, and its folder is remembered.
TEST_F(MainExportTest, SaveProposesTheTemporaryFolderAndWritesTheListedLines)
{
    open(40);
    clickSlot(1);
    settle();
    ASSERT_EQ(FilterResult.size(), 4u);
    IniSettings.SaveDir = dir.filePath(QStringLiteral("gone/"));
    const QString target = dir.filePath(QStringLiteral("home/saved.log"));
    QString proposed;
    form->SetSavePicker([&](const QString &path) {
        proposed = path;
        return target;
    });
    QTest::mouseClick(FilterResult_Form->FltSave_TB, Qt::LeftButton);
    EXPECT_EQ(QFileInfo(proposed).absolutePath(), QFileInfo(TempFolder).absolutePath());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+\\.log$")).match(QFileInfo(proposed).fileName()).hasMatch());
    EXPECT_EQ(readAll(target), linesWith(40, [](int i) { return i % 10 == 3; }));
    EXPECT_EQ(IniSettings.SaveDir, dir.filePath(QStringLiteral("home/")));

    // The remembered folder exists now: the next save starts there.
    QTest::mouseClick(FilterResult_Form->FltSave_TB, Qt::LeftButton);
    EXPECT_EQ(QFileInfo(proposed).absolutePath(), dir.filePath(QStringLiteral("home")));
}

// In search-result mode the list the result window shows is the one exported.
TEST_F(MainExportTest, SearchResultModeExportsTheSearchResult)
{
    open(40);
    clickSlot(1);
    settle();
    QTest::mouseClick(form->SearchResult_CB, Qt::LeftButton, {}, QPoint(5, 5));
    clickSlot(2);
    settle();
    ASSERT_FALSE(SearchResult.empty());
    const QString target = dir.filePath(QStringLiteral("home/search.log"));
    form->SetSavePicker([&](const QString &) { return target; });
    QTest::mouseClick(FilterResult_Form->FltSave_TB, Qt::LeftButton);
    EXPECT_EQ(readAll(target), linesWith(40, [](int i) { return i % 10 == 3 && i % 4 == 1; }));
}

// Cancel writes nothing; a file that cannot be made is reported and nothing is left behind.
TEST_F(MainExportTest, CancelledOrFailedSaveWritesNothing)
{
    open(40);
    clickSlot(1);
    settle();
    const QStringList before = QDir(TempFolder).entryList(QDir::Files);
    form->SetSavePicker([](const QString &) { return QString(); });
    QTest::mouseClick(FilterResult_Form->FltSave_TB, Qt::LeftButton);
    EXPECT_EQ(QDir(TempFolder).entryList(QDir::Files), before);

    ScriptedMsgDialog dialogs;
    dialogs.answer(1);
    const QString unwritable = dir.filePath(QStringLiteral("no/such/folder/x.log"));
    form->SetSavePicker([&](const QString &) { return unwritable; });
    QTest::mouseClick(FilterResult_Form->FltSave_TB, Qt::LeftButton);
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_TRUE(dialogs.questions()[0].Text.contains(QStringLiteral("x.log")));
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}

// Move to Main-Panel: the listed lines become the log shown, from a ".tmp" file in the
// temporary folder; the recent list stays, Save is enabled.
TEST_F(MainExportTest, MoveShowsTheListedLinesAsTheMainView)
{
    open(40);
    const QStringList recent = RecentFiles;
    clickSlot(2);
    settle();
    ASSERT_EQ(FilterResult.size(), 10u);
    QTest::mouseClick(FilterResult_Form->Exchange_TB, Qt::LeftButton);
    ASSERT_EQ(grid().rowCount(), 10);
    EXPECT_EQ(QFileInfo(CurrentFileName).absolutePath(), QFileInfo(TempFolder).absolutePath());
    EXPECT_TRUE(CurrentFileName.endsWith(QStringLiteral(".tmp")));
    // The caption may shorten the folder, never the name.
    EXPECT_TRUE(form->windowTitle().contains(QFileInfo(CurrentFileName).fileName()));
    EXPECT_EQ(readAll(CurrentFileName), linesWith(40, [](int i) { return i % 4 == 1; }));
    EXPECT_EQ(RecentFiles, recent);
    EXPECT_TRUE(form->Save_TB->isEnabled());
}

// A second export or area copy asked for while one runs (from another window) does nothing.
TEST_F(MainExportTest, NoSecondExportStartsInsideARunningOne)
{
    open(40);
    clickSlot(1);
    settle();
    const QString target = dir.filePath(QStringLiteral("home/first.log"));
    int asked = 0;
    form->SetSavePicker([&](const QString &) {
        ++asked;
        // Inside the first export: the move and a second save are refused.
        form->MoveFilterResultToMainPanel();
        form->SaveFilterResultToFile();
        return target;
    });
    QTest::mouseClick(FilterResult_Form->FltSave_TB, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(grid().rowCount(), 40);
    EXPECT_EQ(readAll(target), linesWith(40, [](int i) { return i % 10 == 3; }));
}

} // namespace
