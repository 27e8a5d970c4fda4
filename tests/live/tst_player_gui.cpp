// The player and its settings dialog driven offscreen with real clicks and drags, sending to a
// receiver process over relvane.
#include "components/CanvasPanelEx.h"
#include "components/LedLabel.h"
#include "engine/datadefs.h"
#include "engine/mainsettings.h"
#include "live/frm_player.h"
#include "live/frm_playerset.h"
#include "live/ipcbinding.h"
#include "engine/configlists.h"
#include "plugins/fr_decoder.h"
#include "plugins/fr_preproc.h"
#include "plugins/fr_profile.h"
#include "live/playerhost.h"
#include "tests/ipc/ipctestsupport.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

void SaveScreenshot(QWidget *Window, const QString &Name)
{
    const QString dir = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    ASSERT_TRUE(Window->grab().save(dir + QLatin1Char('/') + Name + QStringLiteral(".png")));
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

// Acts on the settings dialog once it runs modally.
void WhenSettingsShow(std::function<void(TPlayerSet_Form *)> Action)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, Action] {
        if (auto *dialog = qobject_cast<TPlayerSet_Form *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            Action(dialog);
        }
    });
    poll->start(20);
}

// A left-button drag by Delta in screen coordinates, as the window system reports it.
void Drag(QWidget *Widget, QPoint Delta)
{
    const QPoint local(Widget->width() / 2, Widget->height() / 2);
    const QPoint global = Widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Widget, &press);
    QMouseEvent move(QEvent::MouseMove, local + Delta, global + Delta, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local + Delta, global + Delta, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(Widget, &release);
}

class LinesHost : public TPlayerHost
{
public:
    QByteArray GetPlayerLine(std::int32_t Step) override
    {
        const int next = Step == 1 ? row + 1 : Step == 2 ? row - 1 : row;
        if (next < 0 || next >= lines.size())
            return {};
        row = next;
        return lines[row];
    }
    TDecoderLibraries *DecodeLibraries() override { return nullptr; }
    void PlayerClosed() override { ++closed; }
    void ShowHelp(const QString &) override {}
    QByteArrayList lines{"line 1", "line 2", "line 3", "line 4", "line 5"};
    int row = 0, closed = 0;
};

std::vector<std::string> Received(const std::string &File)
{
    std::vector<std::string> texts;
    std::istringstream in(ipctest::readFile(File));
    for (std::string line; std::getline(in, line);)
        texts.push_back(line);
    return texts;
}

} // namespace

class PlayerWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        BindIpcLibrary(RELVANE_LIBRARY_PATH);
        IniSettings = TMainSettings();
        IniSettings.Player.PipeName = QStringLiteral("player_gui_receiver");
        IniSettings.Player.MsgProc = 0;
        IniSettings.Player.Freq = 100;
        PlayerProcFolder = dir.path() + QStringLiteral("/PlayerProc_1/");
        form = new TPlayer_Form;
        dialog = new TPlayerSet_Form(form);
        form->SetSettingsDialog(dialog);
        form->SetHost(&host);
        form->show();
        ASSERT_TRUE(WaitFor([&] { return !form->Show_Timer->isActive() && !form->Id_Label->text().isEmpty(); }));
    }
    void TearDown() override
    {
        delete form;
        receiver.reset();
        UnbindIpcLibrary();
    }
    void startReceiver()
    {
        receiver = ipctest::startReceiver(IniSettings.Player.PipeName.toStdString(), record());
    }
    std::string record() const { return (dir.path() + QStringLiteral("/record.txt")).toStdString(); }
    QString log() const { return form->Log_Memo->toPlainText(); }

    ipctest::PrivateRuntimeDir runtime;
    QTemporaryDir dir;
    LinesHost host;
    TPlayer_Form *form = nullptr;
    TPlayerSet_Form *dialog = nullptr;
    std::unique_ptr<ipctest::PeerProcess> receiver;
};

TEST_F(PlayerWindowTest, ConnectSendStepPlayAndStopReachTheReceiver)
{
    EXPECT_EQ(form->size(), QSize(485, 532));
    EXPECT_EQ(form->Id_Label->text(), "player_gui_receiver");
    EXPECT_EQ(form->Msg_Label1->text(), "none");
    EXPECT_EQ(form->Freq_Label->text(), "fix: 100 msec");
    startReceiver();
    QTest::mouseClick(form->ConnPipe_TB, Qt::LeftButton);
    ASSERT_TRUE(form->IsConnected()) << log().toStdString();
    EXPECT_TRUE(form->ConnPipe_TB->isChecked());
    EXPECT_TRUE(log().endsWith("IPC connected"));

    QTest::mouseClick(form->Send_TB, Qt::LeftButton);
    QTest::mouseClick(form->Fwd_TB, Qt::LeftButton);
    QTest::mouseClick(form->Fwd_TB, Qt::LeftButton);
    QTest::mouseClick(form->Back_TB, Qt::LeftButton);
    EXPECT_TRUE(log().endsWith("msg: 6 bytes"));
    EXPECT_EQ(form->Msg_Label->text(), "4");
    EXPECT_EQ(form->Data_Label->text(), "24");
    EXPECT_TRUE(form->Data_Led->LedOn());

    QTest::mouseClick(form->Play_TB, Qt::LeftButton);
    EXPECT_TRUE(form->IsPlaying());
    EXPECT_TRUE(form->Play_Led->LedOn());
    EXPECT_FALSE(form->Send_TB->isEnabled());
    SaveScreenshot(form, QStringLiteral("player_playing"));
    // Plays from line 2 to the end of the data and stops by itself.
    ASSERT_TRUE(WaitFor([&] { return !form->IsPlaying(); }));
    EXPECT_FALSE(form->Play_TB->isChecked());
    EXPECT_FALSE(form->Play_Led->LedOn());
    EXPECT_TRUE(form->Send_TB->isEnabled());

    host.row = 0;
    QTest::mouseClick(form->Play_TB, Qt::LeftButton);
    QTest::mouseClick(form->Stop_TB, Qt::LeftButton);
    EXPECT_FALSE(form->IsPlaying());
    QTest::qWait(300);
    EXPECT_EQ(host.row, 0);

    receiver->stop();
    EXPECT_EQ(Received(record()), (std::vector<std::string>{"text line 1", "text line 2", "text line 3", "text line 2",
                                                             "text line 2", "text line 3", "text line 4", "text line 5",
                                                             "text line 1"}));
    QTest::mouseClick(form->Send_TB, Qt::LeftButton);
    EXPECT_TRUE(log().endsWith("message send failed"));

    QTest::mouseClick(form->DisconnPipe_TB, Qt::LeftButton);
    EXPECT_FALSE(form->IsConnected());
    EXPECT_FALSE(form->ConnPipe_TB->isChecked());
    EXPECT_TRUE(log().endsWith("IPC disconnected"));
    QTest::mouseClick(form->Clear_TB, Qt::LeftButton);
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(PlayerWindowTest, AFailedConnectRaisesTheButtonAndSaysNoReceiverRuns)
{
    QTest::mouseClick(form->ConnPipe_TB, Qt::LeftButton);
    EXPECT_FALSE(form->IsConnected());
    EXPECT_FALSE(form->ConnPipe_TB->isChecked());
    EXPECT_TRUE(log().endsWith("IPC receiver not running"));
    QTest::mouseClick(form->Play_TB, Qt::LeftButton);
    EXPECT_FALSE(form->Play_TB->isChecked());
    EXPECT_TRUE(log().endsWith("IPC not connected"));
}

TEST_F(PlayerWindowTest, TheLogPaneFoldsAndTheLogKeepsItsLast1001Lines)
{
    for (int i = 1; i <= 1500; ++i)
        form->AddPlayerLog(QString::number(i));
    EXPECT_EQ(form->Log_Memo->blockCount(), 1001);
    EXPECT_TRUE(form->Log_Memo->toPlainText().startsWith("500\n"));
    form->resize(600, form->height());
    QTest::mouseClick(form->Log_TB, Qt::LeftButton);
    EXPECT_FALSE(form->Log_GB->isVisible());
    EXPECT_EQ(form->size(), QSize(485, 532 - 305));
    SaveScreenshot(form, QStringLiteral("player_log_hidden"));
    QTest::mouseClick(form->Log_TB, Qt::LeftButton);
    EXPECT_TRUE(form->Log_GB->isVisible());
    EXPECT_EQ(form->height(), 532);
}

TEST_F(PlayerWindowTest, EdgePanelsMoveTheirEdgesAndTheCaptionBarRollsUp)
{
    form->setGeometry(100, 100, 500, 532);
    struct Case { QWidget *panel; QPoint delta; QRect expected; };
    const Case cases[] = {
        {form->RR_Panel, {30, 0}, {100, 100, 530, 532}},
        {form->RB_Panel, {0, 20}, {100, 100, 530, 552}},
        {form->RL_Panel, {-10, 0}, {90, 100, 540, 552}},
        {form->RT_Panel, {0, 15}, {90, 115, 540, 537}},
    };
    for (const Case &c : cases) {
        Drag(c.panel, c.delta);
        EXPECT_EQ(form->geometry(), c.expected) << c.panel->objectName().toStdString();
    }
    QTest::mouseDClick(form->Top_Panel, Qt::LeftButton, Qt::NoModifier, QPoint(250, 10));
    EXPECT_EQ(form->height(), form->Top_Panel->height());
    SaveScreenshot(form, QStringLiteral("player_rolled_up"));
    QTest::mouseDClick(form->Top_Panel, Qt::LeftButton, Qt::NoModifier, QPoint(250, 10));
    EXPECT_EQ(form->height(), 537);
}

TEST_F(PlayerWindowTest, ClosingWhilePlayingStopsPlayingAndRaisesTheMainButton)
{
    startReceiver();
    IniSettings.Player.Freq = 500;
    QTest::mouseClick(form->ConnPipe_TB, Qt::LeftButton);
    QTest::mouseClick(form->Play_TB, Qt::LeftButton);
    ASSERT_TRUE(form->IsPlaying());
    QTest::mouseClick(form->Exit_TB, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->IsPlaying());
    EXPECT_FALSE(form->IsConnected());
    EXPECT_EQ(host.closed, 1);
    QTest::qWait(700);
    EXPECT_EQ(host.row, 0);
}

TEST_F(PlayerWindowTest, SettingsWorkOnACopyAndStoreOnlyWhenConfirmed)
{
    IniSettings.Player.Freq = 1;
    IniSettings.Player.FreqMin = 1000;
    IniSettings.Player.FreqMax = 500;
    IniSettings.Player.MsgProc = 1;
    // Switching the mode and cancelling leaves the mode as it was.
    WhenSettingsShow([](TPlayerSet_Form *d) {
        QTest::mouseClick(d->Dec_RB, Qt::LeftButton);
        EXPECT_TRUE(d->Decoder_Frame1->isVisible());
        EXPECT_FALSE(d->PreProcessor_Frame1->isVisible());
        EXPECT_EQ(d->Options_GB->height(), d->Decoder_Frame1->y() + d->Decoder_Frame1->height() + 25);
        QTest::mouseClick(d->Cancel_BitBtn, Qt::LeftButton);
    });
    QTest::mouseClick(form->Settings_TB, Qt::LeftButton);
    EXPECT_EQ(IniSettings.Player.MsgProc, 1);
    EXPECT_EQ(form->Msg_Label1->text(), "format");
    EXPECT_EQ(IniSettings.Player.Freq, 1);

    // Confirmed: the bounds of the fields apply, and decoder mode without a message type is red.
    WhenSettingsShow([](TPlayerSet_Form *d) {
        EXPECT_EQ(d->Freq_SpinEdit->value(), 100);
        QTest::mouseClick(d->Dec_RB, Qt::LeftButton);
        QTest::mouseClick(d->FreqAuto_RB, Qt::LeftButton);
        EXPECT_FALSE(d->Freq_SpinEdit->isEnabled());
        EXPECT_TRUE(d->FreqMin_SpinEdit->isEnabled());
        d->PipeName_Edit->setText(QStringLiteral("other_receiver"));
        SaveScreenshot(d, QStringLiteral("player_settings"));
        QTest::mouseClick(d->OK_BitBtn, Qt::LeftButton);
    });
    QTest::mouseClick(form->Settings_TB, Qt::LeftButton);
    const TPlayerSettings &s = IniSettings.Player;
    EXPECT_EQ(s.MsgProc, 3);
    EXPECT_EQ(s.Freq, 100);
    EXPECT_EQ(s.FreqMin, 900);
    EXPECT_EQ(s.FreqMax, 300);
    EXPECT_FALSE(s.ManuFreq);
    EXPECT_EQ(s.DecoderIdx, -1);
    EXPECT_EQ(s.DecoderSid, -1);
    EXPECT_EQ(s.PipeName, "other_receiver");
    EXPECT_EQ(form->Msg_Label1->text(), "decoder");
    EXPECT_EQ(form->Freq_Label->text(), "variable");
    EXPECT_TRUE(form->MsgProc_Led->LedOn());
    EXPECT_EQ(form->MsgProc_Led->LedColor()->llColor(), ledlabel::lcdRed);
}

TEST_F(PlayerWindowTest, SettingsShowTheStoredProfileByNameAndADeletedOneAsNone)
{
    AddNoneProfileEntry();
    auto profile = std::make_unique<TProfileEntry>();
    InitProfileEntry(*profile);
    profile->idx = 4;
    profile->sName = QStringLiteral("frames");
    ProfileList.push_back(std::move(profile));
    IniSettings.Player.MsgProc = 2;
    IniSettings.Player.ProfileIdx = 4;
    form->hide();
    form->show(); // the player takes the stored choices when it shows
    ASSERT_TRUE(WaitFor([&] { return !form->Show_Timer->isActive(); }));
    WhenSettingsShow([](TPlayerSet_Form *d) {
        EXPECT_TRUE(d->Profile_Frame1->isVisible());
        EXPECT_TRUE(d->Profile_Frame1->LabelText().contains("frames")) << d->Profile_Frame1->LabelText().toStdString();
        EXPECT_EQ(d->PreProcessor_Frame1->LabelText(), "none");
        QTest::mouseClick(d->OK_BitBtn, Qt::LeftButton);
    });
    QTest::mouseClick(form->Settings_TB, Qt::LeftButton);
    EXPECT_EQ(form->Selections().ProfileIdx, 4);

    FreeProfileList();
    WhenSettingsShow([](TPlayerSet_Form *d) {
        EXPECT_EQ(d->Profile_Frame1->LabelText(), "none");
        QTest::mouseClick(d->OK_BitBtn, Qt::LeftButton);
    });
    QTest::mouseClick(form->Settings_TB, Qt::LeftButton);
    EXPECT_EQ(form->Selections().ProfileIdx, -1);
}

// Processor id 0 names no usable processor: chosen for formatting, the player says so in its
// log and its lamp, instead of showing the format lamp green and sending lines unprocessed.
TEST_F(PlayerWindowTest, FormatWithProcessorZeroSaysThatNoUsableProcessorIsChosen)
{
    AddNonePreprocEntry();
    PreprocList.push_back(std::make_unique<TPreprocEntry>(
        TPreprocEntry{0, QStringLiteral("numbered 0"), QStringLiteral(RELVANE_LIBRARY_PATH), {}, {}, {}}));
    struct Case
    {
        std::int32_t procIdx;
        ledlabel::TColorLed lamp;
        bool saysUnusable;
    } cases[] = {{0, ledlabel::lcdRed, true}, {-1, ledlabel::lcdRed, false}, {7, ledlabel::lcdGreen, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.procIdx);
        IniSettings.Player.MsgProc = 1;
        IniSettings.Player.ProcIdx = c.procIdx;
        form->hide();
        form->show();
        ASSERT_TRUE(WaitFor([&] { return !form->Show_Timer->isActive(); }));
        EXPECT_EQ(form->Msg_Label1->text(), "format");
        EXPECT_TRUE(form->MsgProc_Led->LedOn());
        EXPECT_EQ(form->MsgProc_Led->LedColor()->llColor(), c.lamp);
        EXPECT_EQ(log().contains("no usable PreProcessor"), c.saysUnusable) << log().toStdString();
    }
    FreePreprocList();
}
