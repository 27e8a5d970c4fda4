// The live source dialog and the data recorder driven offscreen with real clicks, on a tmux
// pane of the test's own that prints numbered lines.
#include "sharedforms/datadefs.h"
#include "engine/mainsettings.h"
#include "live/clGrabber.h"
#include "live/frm_datagrab.h"
#include "live/frm_livesrc.h"
#include "live/livesource.h"
#include "live/recorderhost.h"
#include "tests/support/tmuxserver.h"

#include "components/CanvasPanelEx.h"
#include "components/LedLabel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

void SaveScreenshot(QWidget *Window, const QString &Name)
{
    const QString dir = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    ASSERT_TRUE(Window->grab().save(dir + QLatin1Char('/') + Name + QStringLiteral(".png")));
}

// Runs Action on the first modal dialog of type T once it shows (a modal dialog runs its own
// event loop, so the test acts from a timer).
template <class T>
void WhenModal(std::function<void(T *)> Action)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, Action] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            Action(dialog);
        }
    });
    poll->start(20);
}

bool WaitFor(const std::function<bool()> &Condition, int Ms = 10000)
{
    for (int waited = 0; waited < Ms; waited += 20) {
        if (Condition())
            return true;
        QTest::qWait(20);
    }
    return Condition();
}

// Stands in for the main window: answers the replace question and counts what it was asked.
class RecordingHost : public TRecorderHost
{
public:
    bool agree = true;
    int asked = 0, loads = 0, closed = 0;
    bool ConfirmReplaceContent() override
    {
        ++asked;
        return agree;
    }
    void LoadGrabFile() override { ++loads; }
    void RecorderClosed() override { ++closed; }
    void ShowHelp(const QString &) override {}
};

class LiveSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        oldBase = qgetenv("TMUX_TMPDIR");
        oldTmux = qgetenv("TMUX");
        qunsetenv("TMUX");
        qputenv("XDG_CONFIG_HOME", dir.filePath("cfg").toLocal8Bit());
        TempFolder = dir.filePath("Temp_1") + QLatin1Char('/');
        LiveSrc = TLiveSrc{};
    }
    void TearDown() override
    {
        SetMsgDialogResponder({});
        qputenv("TMUX_TMPDIR", oldBase);
        if (!oldTmux.isEmpty())
            qputenv("TMUX", oldTmux);
        LiveSrc = TLiveSrc{};
    }
    // A tmux server the program finds, its pane printing Count lines at Rate a second.
    std::unique_ptr<TestTmuxServer> StartPrinter(int Count, int Rate)
    {
        auto server = std::make_unique<TestTmuxServer>(
            QStringLiteral(LINE_PRINTER), QStringList{QString::number(Count), QString::number(Rate), marker()});
        qputenv("TMUX_TMPDIR", server->tmuxTmpDir().toLocal8Bit());
        return server;
    }
    void NoTmuxServers() { qputenv("TMUX_TMPDIR", dir.filePath("no-tmux").toLocal8Bit()); }
    QString marker() const { return dir.filePath("printed"); }
    // Records the questions; answers OK.
    void CollectMessages()
    {
        SetMsgDialogResponder([this](const MsgDialogQuestion &q) {
            messages << q;
            return 1;
        });
    }
    static QTreeWidgetItem *RowOfPid(QTreeWidget *Tree, std::uint32_t Pid)
    {
        for (int i = 0; i < Tree->topLevelItemCount(); ++i)
            if (Tree->topLevelItem(i)->text(1) == HexId(Pid))
                return Tree->topLevelItem(i);
        return nullptr;
    }
    static int VisibleRows(QTreeWidget *Tree)
    {
        int visible = 0;
        for (int i = 0; i < Tree->topLevelItemCount(); ++i)
            visible += Tree->topLevelItem(i)->isHidden() ? 0 : 1;
        return visible;
    }
    static void Click(QAbstractButton *Button) { QTest::mouseClick(Button, Qt::LeftButton); }

    QTemporaryDir dir;
    QByteArray oldBase, oldTmux;
    QList<MsgDialogQuestion> messages;
};

TEST_F(LiveSourceTest, ConsoleProcessIsFoundChosenAndApplied)
{
    const auto server = StartPrinter(5, 100);
    ASSERT_TRUE(server->started());
    TLiveSrc_Form dialog;
    dialog.show();
    ASSERT_TRUE(WaitFor([&] { return dialog.Proc_VST->topLevelItemCount() > 0; }));
    EXPECT_EQ(dialog.windowTitle(), "[0] Select Live-Source");
    EXPECT_TRUE(dialog.Console_RB->isChecked()) << "a console process exists";
    QTreeWidgetItem *pane = RowOfPid(dialog.Proc_VST, server->panePid());
    ASSERT_TRUE(pane);
    EXPECT_FALSE(pane->isHidden());
    EXPECT_LT(VisibleRows(dialog.Proc_VST), dialog.Proc_VST->topLevelItemCount()) << "processes without a console hide";
    EXPECT_EQ(dialog.Proc_VST->currentItem(), pane);
    EXPECT_EQ(pane->text(2), "line_printer");
    EXPECT_TRUE(pane->font(3).bold());
    SaveScreenshot(&dialog, QStringLiteral("live_source_consoles"));
    Click(dialog.All_RB);
    EXPECT_GT(VisibleRows(dialog.Proc_VST), 1);
    SaveScreenshot(&dialog, QStringLiteral("live_source_all"));
    dialog.Proc_VST->setCurrentItem(pane);
    Click(dialog.OK_Button);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(LiveSrc.dwProcessId, server->panePid());
    EXPECT_TRUE(LiveSrc.bConsole);
    EXPECT_EQ(LiveSrc.sProcessName, "line_printer");
    EXPECT_EQ(LiveSrc.Console, server->location());
    EXPECT_TRUE(IsRecordableSource(LiveSrc));
}

TEST_F(LiveSourceTest, WithoutConsolesAllShowSilentlyAndConsoleAppsComplainsThenReturns)
{
    NoTmuxServers();
    CollectMessages();
    TLiveSrc_Form dialog;
    dialog.show();
    ASSERT_TRUE(WaitFor([&] { return dialog.Proc_VST->topLevelItemCount() > 0; }));
    EXPECT_TRUE(dialog.All_RB->isChecked());
    EXPECT_TRUE(messages.isEmpty());
    const int all = VisibleRows(dialog.Proc_VST);
    EXPECT_EQ(all, dialog.Proc_VST->topLevelItemCount());
    Click(dialog.Console_RB);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].Text, "No Console-Process found!");
    EXPECT_EQ(messages[0].Title, "Corvana");
    EXPECT_EQ(messages[0].DlgType, 0) << "a warning";
    EXPECT_EQ(VisibleRows(dialog.Proc_VST), 0);
    ASSERT_TRUE(WaitFor([&] { return dialog.All_RB->isChecked(); }, 2000));
    EXPECT_EQ(VisibleRows(dialog.Proc_VST), all);
    // A process without a console cannot be applied.
    dialog.Proc_VST->setCurrentItem(dialog.Proc_VST->topLevelItem(0));
    Click(dialog.OK_Button);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].Text, "Nothing selected!");
    EXPECT_EQ(messages[1].DlgType, 1) << "an error";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(LiveSrc.dwProcessId, 0u);
    dialog.PageControl->setCurrentIndex(1);
    EXPECT_TRUE(dialog.WindowNote_Label->isVisibleTo(&dialog));
    SaveScreenshot(&dialog, QStringLiteral("live_source_windows"));
    Click(dialog.Cancel_Button);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(LiveSourceTest, WindowSourceIsNotRecordable)
{
    TWinListEntry window;
    window.hWnd = 0x1200003;
    window.Children.push_back({QStringLiteral("Edit"), QString(), 0x1200007, &window, true});
    const TLiveSrc source = WindowLiveSource(window, &window.Children[0]);
    EXPECT_EQ(source.hSrcWnd, 0x1200003u);
    EXPECT_EQ(source.hChildWnd, 0x1200007u);
    EXPECT_EQ(source.dwProcessId, 0u);
    EXPECT_FALSE(source.bConsole);
    EXPECT_FALSE(IsRecordableSource(source));
}

class RecorderTest : public LiveSourceTest
{
protected:
    void SetUp() override
    {
        LiveSourceTest::SetUp();
        recorder.SetHost(&host);
        recorder.SetSourceDialog(&dialog);
    }
    // Opens the recorder and applies the pane's process in the source dialog it shows.
    void OpenOnPane(const TestTmuxServer &Server)
    {
        const std::uint32_t pid = Server.panePid();
        WhenModal<TLiveSrc_Form>([pid](TLiveSrc_Form *d) {
            WaitFor([&] { return RowOfPid(d->Proc_VST, pid) != nullptr; });
            d->Proc_VST->setCurrentItem(RowOfPid(d->Proc_VST, pid));
            Click(d->OK_Button);
        });
        recorder.show();
        ASSERT_TRUE(WaitFor([&] { return recorder.Status_Timer->isActive() && recorder.Start_TB->isEnabled(); }));
    }

    RecordingHost host;
    TLiveSrc_Form dialog;
    TGrabber_Form recorder;
};

TEST_F(RecorderTest, CancellingTheSourceDialogClosesTheRecorder)
{
    NoTmuxServers();
    WhenModal<TLiveSrc_Form>([](TLiveSrc_Form *d) { Click(d->Cancel_Button); });
    recorder.show();
    ASSERT_TRUE(WaitFor([&] { return !recorder.isVisible(); }, 5000));
    EXPECT_EQ(host.closed, 1);
    EXPECT_FALSE(recorder.Status_Timer->isActive());
}

TEST_F(RecorderTest, DecliningTheReplaceLeavesStartUpAndListDisabled)
{
    const auto server = StartPrinter(5, 100);
    ASSERT_TRUE(server->started());
    OpenOnPane(*server);
    host.agree = false;
    Click(recorder.Start_TB);
    EXPECT_EQ(host.asked, 1);
    EXPECT_FALSE(recorder.Start_TB->isChecked());
    EXPECT_FALSE(recorder.List_TB->isEnabled());
    EXPECT_FALSE(recorder.IsRecording());
    recorder.close();
    EXPECT_TRUE(recorder.List_TB->isEnabled());
}

TEST_F(RecorderTest, RecordsThePaneIntoGrabTxtAndShowsTheRecentRows)
{
    const auto server = StartPrinter(300, 200);
    ASSERT_TRUE(server->started());
    OpenOnPane(*server);
    EXPECT_EQ(recorder.windowTitle(), "[0] Live-Data Recorder");
    EXPECT_TRUE(recorder.Wnd_Led->LedOn());
    EXPECT_TRUE(recorder.Console_Led->LedOn());
    EXPECT_EQ(recorder.Pid_CP->Caption(), HexId(server->panePid()));
    Click(recorder.Start_TB);
    ASSERT_TRUE(recorder.IsRecording());
    EXPECT_FALSE(recorder.List_TB->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return host.loads > 0 && recorder.LogLB->count() > 0; }));
    SaveScreenshot(&recorder, QStringLiteral("data_recorder_recording"));
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(marker()); }));
    const QString grabFile = recorder.Grabber()->GrabFileName();
    Click(recorder.Stop_TB);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_FALSE(recorder.Start_TB->isChecked());
    EXPECT_TRUE(recorder.List_TB->isEnabled());
    QFile file(grabFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 301); // after the last line end
    EXPECT_EQ(lines[0], "line 000001\r");
    EXPECT_EQ(lines[299], "line 000300\r");
    ASSERT_GT(recorder.LogLB->count(), 0);
    EXPECT_EQ(recorder.LogLB->item(recorder.LogLB->count() - 1)->text(), "line 000300");
    EXPECT_LE(recorder.LogLB->count(), IniSettings.Grab.MonLines);
}

TEST_F(RecorderTest, VanishedSourceResetsTheStatusAndDisablesStart)
{
    auto server = StartPrinter(5, 100);
    ASSERT_TRUE(server->started());
    OpenOnPane(*server);
    server.reset(); // the tmux server ends, and the pane with it
    ASSERT_TRUE(WaitFor([&] { return !recorder.Start_TB->isEnabled(); }, 5000));
    EXPECT_EQ(recorder.Hwnd_CP->Caption(), "0x0");
    EXPECT_TRUE(recorder.Wnd_Led->LedOn());
    EXPECT_EQ(recorder.Wnd_Led->LedColor()->llColor(), ledlabel::lcdRed);
    EXPECT_FALSE(recorder.Console_Led->LedOn());
    EXPECT_EQ(LiveSrc.dwProcessId, 0u);
    SaveScreenshot(&recorder, QStringLiteral("data_recorder_source_gone"));
}

} // namespace
