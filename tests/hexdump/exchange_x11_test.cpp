// The exchange with a target window under a real X server: a line edit in another process is
// chosen with the hot key pressed through XTest, then bytes are sent and received.
#include "hexdump/frm_main.h"
#include "platform/desktopwindows.h"
#include "platform/foreignwindow.h"
#include "platform/hotkeygrab.h"
#include "platform/keysim.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace nibblet;

namespace {

constexpr std::uint16_t VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_3 = 0x33;

struct ExchangeX11Test : ::testing::Test
{
    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        data = dir.filePath("data.bin");
        QFile f(data);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ABC");
        f.close();
        textFile = dir.filePath("target.txt");
        target.start(QStringLiteral(CORVANA_TARGET_LINEEDIT), {"Exchange Target", "initial", textFile});
        ASSERT_TRUE(target.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return (targetId = FindTarget()) != 0; }, 10000));
        window = std::make_unique<TRMZ_MainForm>(NibbletStart{dir.filePath("nibblet.ini"), {"-f", data}});
        window->OnMessage = [this](const QString &c, const QString &t, MessageIcon) { messages << c + "|" + t; };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        keys = platform::createX11KeyEventSink();
        ASSERT_NE(keys, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        target.kill();
        target.waitForFinished();
    }
    std::uint32_t FindTarget() const
    {
        for (const platform::DesktopWindow &w : platform::listDesktopWindows())
            if (w.pid == std::uint32_t(target.processId()) && w.visible && w.caption == "Exchange Target")
                return w.id;
        return 0;
    }
    QByteArray TargetText() const
    {
        QFile f(textFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void PressHotkeyInTarget()
    {
        platform::activateWindow(targetId);
        ASSERT_TRUE(QTest::qWaitFor([&] { return platform::focusedTopLevel() == targetId; }, 5000));
        for (std::uint16_t k : {VK_CONTROL, VK_SHIFT, VK_3})
            keys->keyEvent(k, true, false);
        for (std::uint16_t k : {VK_3, VK_SHIFT, VK_CONTROL})
            keys->keyEvent(k, false, false);
    }
    bool WaitForText(const QByteArray &text)
    {
        return QTest::qWaitFor([&] { return TargetText() == text; }, 5000);
    }

    QTemporaryDir dir;
    QString data, textFile;
    QProcess target;
    std::uint32_t targetId = 0;
    std::unique_ptr<TRMZ_MainForm> window;
    std::unique_ptr<platform::KeyEventSink> keys;
    QStringList messages;
};

} // namespace

TEST_F(ExchangeX11Test, HotkeyChoosesTheTargetThenBytesGoThereAndComeBack)
{
    window->ConnectTarget();
    ASSERT_EQ(messages, QStringList{"Nibbleter - Information|Set the cursor into the target window and press 'Ctrl+#' !"});
    EXPECT_TRUE(window->LedBlinking());
    EXPECT_FALSE(window->Action("Send_TB")->isEnabled());
    messages.clear();
    PressHotkeyInTarget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 5000));
    EXPECT_EQ(messages, QStringList{"Nibbleter - Information|Target Window : Exchange Target"});
    EXPECT_FALSE(window->LedBlinking());
    EXPECT_FALSE(window->RedLed()->isVisible());
    EXPECT_TRUE(window->Action("Send_TB")->isEnabled());
    messages.clear();

    window->Settings().sendData = false; // replace the whole text
    window->SendData();
    EXPECT_TRUE(WaitForText("414243")) << TargetText().constData();
    window->Settings().sendData = true; // append at the caret
    window->Grid()->SetSelStart(1);
    window->Grid()->SetSelLength(2); // the marked bytes alone
    window->SendData();
    EXPECT_TRUE(WaitForText("4142434243")) << TargetText().constData();

    for (bool ctrlA : {false, true}) {
        window->Settings().remoteSel = true;
        window->Settings().ctrlA = ctrlA;
        window->ReceiveData();
        EXPECT_EQ(window->Grid()->DataSize(), 5) << ctrlA;
        EXPECT_TRUE(window->windowTitle().endsWith("[clipboard]"));
        EXPECT_EQ(window->Grid()->ReadByteAt(0), 0x41);
        EXPECT_EQ(window->Grid()->ReadByteAt(4), 0x43);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(";").toStdString();

    // A gone target is said, and nothing is typed anywhere.
    target.kill();
    target.waitForFinished();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !platform::desktopWindowExists(targetId); }, 5000));
    window->SendData();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Target window not found !"));
}

TEST_F(ExchangeX11Test, AHotkeyHeldByAnotherProgramIsSaidAndTheLampStaysOff)
{
    platform::HotkeyGrab other;
    ASSERT_EQ(other.grab("Strg+#"), platform::HotkeyGrab::Result::Grabbed);
    window->ConnectTarget();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("held by another program")) << messages[0].toStdString();
    EXPECT_FALSE(window->LedBlinking());
    other.release();
    messages.clear();
    window->ConnectTarget();
    EXPECT_TRUE(window->LedBlinking());
    // A shortcut naming no key on this layout grabs nothing.
    platform::HotkeyGrab none;
    EXPECT_EQ(none.grab("Strg+NoSuchKeyName"), platform::HotkeyGrab::Result::NoKey);
}
