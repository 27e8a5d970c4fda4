// The player on the main window's lines: its button shows the player, the player's steps send
// the grid's lines and move its selection, and the main window's settings command stops playing.
#include "tests/corvana/mainwindow/mainwindowfixture.h"

#include "live/frm_player.h"
#include "live/ipcbinding.h"
#include "tests/ipc/ipctestsupport.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

class MainPlayerTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        BindIpcLibrary(RELVANE_LIBRARY_PATH);
        Player_Form = new TPlayer_Form;
        PlayerSet_Form = new TPlayerSet_Form(Player_Form);
        IniSettings.Player.PipeName = QStringLiteral("main_player_receiver");
        IniSettings.Player.MsgProc = 0;
        IniSettings.Player.Freq = 300;
        receiver = ipctest::startReceiver("main_player_receiver", dir.filePath("record.txt").toStdString());
    }
    void TearDown() override
    {
        delete Player_Form.data();
        MainWindowTest::TearDown();
        receiver.reset();
        UnbindIpcLibrary();
    }
    std::string received()
    {
        receiver->stop();
        return ipctest::readFile(dir.filePath("record.txt").toStdString());
    }

    ipctest::PrivateRuntimeDir runtime;
    std::unique_ptr<ipctest::PeerProcess> receiver;
};

} // namespace

TEST_F(MainPlayerTest, StepsSendTheGridsLinesAndTheSettingsCommandStopsPlaying)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
    form->OpenLogFile(writeLog("play.log", "first\nsecond\nthird\nfourth\n"), false);
    focusGrid();
    QTest::mouseClick(form->Player_TB, Qt::LeftButton);
    ASSERT_TRUE(Player_Form->isVisible());
    QTest::mouseClick(Player_Form->ConnPipe_TB, Qt::LeftButton);
    ASSERT_TRUE(Player_Form->IsConnected()) << Player_Form->Log_Memo->toPlainText().toStdString();

    QTest::mouseClick(Player_Form->Send_TB, Qt::LeftButton);
    QTest::mouseClick(Player_Form->Fwd_TB, Qt::LeftButton);
    EXPECT_EQ(grid().currentRow(), 1);
    QTest::mouseClick(Player_Form->Play_TB, Qt::LeftButton);
    ASSERT_TRUE(Player_Form->IsPlaying());
    QTest::mouseClick(form->Setting_TB, Qt::LeftButton);
    EXPECT_FALSE(Player_Form->IsPlaying());
    EXPECT_FALSE(Player_Form->Play_TB->isChecked());
    QTest::qWait(500);
    EXPECT_EQ(grid().currentRow(), 1);

    QTest::mouseClick(Player_Form->Exit_TB, Qt::LeftButton);
    EXPECT_FALSE(form->Player_TB->isChecked());
    EXPECT_EQ(received(), "text first\ntext second\ntext second\n");
}
