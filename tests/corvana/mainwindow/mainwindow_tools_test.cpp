// The user tools through the real main window: a click on a tool button starts a real program
// that records the arguments and the file it got; the messages of the runs that cannot start.
#include "mainwindowfixture.h"

#include "engine/configlists.h"
#include "engine/usertools.h"
#include "scriptedmsgdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QToolButton>

namespace {

class MainToolsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        record = dir.filePath(QStringLiteral("record"));
        qputenv("ARGV_RECORD", record.toLocal8Bit());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
        form->OpenLogFile(writeLog("tools.log", "first line\nsecond; $(rm -rf x) `y` line\nthird\n"), false);
        ASSERT_EQ(grid().rowCount(), 3);
        focusGrid();
    }
    void TearDown() override
    {
        qunsetenv("ARGV_RECORD");
        for (TToolSettings &tool : IniSettings.Tools)
            tool = TToolSettings();
        ToolInputFromClipboard = false;
        MainWindowTest::TearDown();
    }
    void selectRow(int row)
    {
        grid().setCurrentRow(row);
        form->Main_GridClick();
    }
    // The recorder's arguments, once it has written them.
    QStringList recordedArguments()
    {
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(record); }, 10000))
            return {QStringLiteral("<no record>")};
        QFile file(record);
        file.open(QIODevice::ReadOnly);
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        arguments.removeLast();
        return arguments;
    }
    QByteArray recordedFile()
    {
        QFile file(record + QStringLiteral(".file"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QString record;
};

// Tool 2 with a file parameter, further parameters holding blanks and shell characters, a
// prefix and an extension: the program gets exactly three arguments and the file holds the
// prefix and the selected line.
TEST_F(MainToolsTest, ToolButtonStartsTheProgramWithTheSelectedLineInAFile)
{
    TToolSettings &tool = IniSettings.Tools[1];
    tool.ToolApp = QStringLiteral(TOOL_RECORDER);
    tool.ToolFileParam = QStringLiteral("-f");
    tool.ToolParams = QStringLiteral("--name \"a b\"; ls");
    tool.ToolAddToFile = QStringLiteral("PRE:");
    tool.ToolFileExt = QStringLiteral("txt");
    tool.ToolName.clear();
    tool.ToolCaption.clear();
    form->UpdateToolButtons();
    // Empty name and caption take the tool's number.
    EXPECT_EQ(form->Tool_TB2->text(), QStringLiteral("T2"));
    EXPECT_EQ(form->Tool_TB2->toolTip(), QStringLiteral("Tool_2"));
    EXPECT_EQ(tool.ToolName, QStringLiteral("Tool_2"));
    ASSERT_TRUE(form->Tool_TB2->isEnabled());
    EXPECT_FALSE(form->Tool_TB1->isEnabled());

    selectRow(1);
    QTest::mouseClick(form->Tool_TB2, Qt::LeftButton);
    const QStringList arguments = recordedArguments();
    ASSERT_EQ(arguments.size(), 3) << arguments.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(arguments[0], QStringLiteral("-f"));
    EXPECT_EQ(QFileInfo(arguments[1]).absolutePath(), QFileInfo(TempFolder).absolutePath());
    EXPECT_TRUE(arguments[1].endsWith(QStringLiteral(".txt")));
    EXPECT_EQ(arguments[2], QStringLiteral("--name \"a b\"; ls"));
    EXPECT_EQ(recordedFile(), QByteArray("PRE:second; $(rm -rf x) `y` line"));
}

// Runs that end early say why, start nothing, and leave the clipboard flag cleared.
TEST_F(MainToolsTest, RunsThatCannotStartSayWhyAndClearTheClipboardFlag)
{
    ScriptedMsgDialog dialogs;
    TToolSettings &tool = IniSettings.Tools[0];
    const QString notAProgram = writeLog("plain.txt", "not a program");

    const struct
    {
        QString app, ext;
        int row;
        const char *message;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing")), {}, 0, "Tool-Application not found!"},
        {QStringLiteral(TOOL_RECORDER), QStringLiteral("../up"), 0, "File-Ext not allowed"},
        {notAProgram, {}, 0, "Tool-Application could not be started!"},
    };
    for (const auto &c : cases) {
        tool.ToolApp = c.app;
        tool.ToolFileExt = c.ext;
        selectRow(c.row);
        ToolInputFromClipboard = true;
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        dialogs.answer(1);
        form->RunToolApplication(1);
        ASSERT_FALSE(dialogs.questions().empty());
        EXPECT_TRUE(dialogs.questions().back().Text.startsWith(QString::fromLatin1(c.message)))
            << dialogs.questions().back().Text.toStdString();
        EXPECT_EQ(dialogs.questions().back().Title, form->windowTitle());
        EXPECT_FALSE(ToolInputFromClipboard);
    }
    EXPECT_FALSE(QFileInfo::exists(record));

    // An empty clipboard is nothing selected.
    tool.ToolApp = QStringLiteral(TOOL_RECORDER);
    tool.ToolFileExt.clear();
    QApplication::clipboard()->clear();
    ToolInputFromClipboard = true;
    dialogs.answer(1);
    form->RunToolApplication(1);
    EXPECT_EQ(dialogs.questions().back().Text, QStringLiteral("nothing selected"));
    EXPECT_FALSE(QFileInfo::exists(record));
}

// A tool that names a data processor that cannot be loaded says so and runs on the raw text.
TEST_F(MainToolsTest, MissingDataProcessorRunsTheToolOnTheRawText)
{
    ScriptedMsgDialog dialogs;
    dialogs.answer(1);
    TToolSettings &tool = IniSettings.Tools[2];
    tool.ToolApp = QStringLiteral(TOOL_RECORDER);
    tool.ToolProcIdx = 12;
    selectRow(2);
    form->RunToolApplication(3);
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_EQ(dialogs.questions()[0].Text, QStringLiteral("data-proccesor could not be loaded"));
    const QStringList arguments = recordedArguments();
    ASSERT_EQ(arguments.size(), 1);
    EXPECT_TRUE(arguments[0].endsWith(QStringLiteral(".tmp")));
    EXPECT_EQ(recordedFile(), QByteArray("third"));
}

// The tool's data processor runs in the profile pre-processor slot on the text, with empty
// parameters. A processor whose listed library lies only in the folder the program was started
// from is not loaded from there.
TEST_F(MainToolsTest, TheToolsDataProcessorRunsOnTheTextAndNeverComesFromTheStartFolder)
{
    const QString marker = dir.filePath(QStringLiteral("marker.txt"));
    qputenv("CORVANA_MARKER_FILE", QFile::encodeName(marker));
    const QString started = dir.filePath(QStringLiteral("started/"));
    ASSERT_TRUE(QDir().mkpath(started));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MARKER_LIBRARY), started + QStringLiteral("planted.so")));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(started));
    PreprocList.push_back(std::make_unique<TPreprocEntry>(
        TPreprocEntry{3, QStringLiteral("capitals"), QStringLiteral(SAMPLE_PROCESSOR), {}, {}, {}}));
    PreprocList.push_back(std::make_unique<TPreprocEntry>(
        TPreprocEntry{4, QStringLiteral("planted"), QStringLiteral("planted.so"), {}, {}, {}}));
    struct Case
    {
        std::int32_t procIdx;
        QByteArray file;
        bool reported;
    } cases[] = {{3, "THIRD", false}, {4, "third", true}};
    TToolSettings &tool = IniSettings.Tools[2];
    tool.ToolApp = QStringLiteral(TOOL_RECORDER);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.procIdx);
        QFile::remove(record);
        QFile::remove(record + QStringLiteral(".file"));
        ScriptedMsgDialog dialogs;
        if (c.reported)
            dialogs.answer(1);
        tool.ToolProcIdx = c.procIdx;
        selectRow(2);
        form->RunToolApplication(3);
        EXPECT_EQ(dialogs.questions().size(), c.reported ? 1u : 0u);
        ASSERT_EQ(recordedArguments().size(), 1);
        EXPECT_EQ(recordedFile(), c.file);
    }
    EXPECT_FALSE(form->DecodeLibraries->PreProcessor.HoldsModule()); // the planted one was refused
    EXPECT_FALSE(QFile::exists(marker));
    QDir::setCurrent(previous);
    qunsetenv("CORVANA_MARKER_FILE");
}

} // namespace
