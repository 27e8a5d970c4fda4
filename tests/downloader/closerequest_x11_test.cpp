// Under Xvfb: Skiffet's close request reaches a real Corvana64 window, which closes the normal
// way and saves its settings; the private close request reaches a window of this test; window
// ids that name no window or another program are left alone.
#include "corvana/cl_appdownloader.h"
#include "downloader/closerequest.h"
#include "downloader/downloaderdialog.h"
#include "downloader/frm_download.h"
#include "httpsserver.h"
#include "platform/desktopwindows.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <memory>

using namespace downloader;

namespace {

// The visible main window of the Corvana64 process Pid; 0 when there is none.
std::uint32_t windowOfProcess(qint64 Pid)
{
    for (const platform::DesktopWindow &window : platform::listDesktopWindows())
        if (window.pid == Pid && window.visible && window.caption == "[1] Corvana64")
            return window.id;
    return 0;
}

// Records the client messages of the private close request that reach this process.
class CloseRequestSpy : public QAbstractNativeEventFilter
{
public:
    CloseRequestSpy()
    {
        Display *display = XOpenDisplay(nullptr);
        m_atom = display ? std::uint32_t(XInternAtom(display, CloseRequestAtom, False)) : 0;
        if (display)
            XCloseDisplay(display);
    }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
            const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (client->type == m_atom)
                received.push_back(client->window);
        }
        return false;
    }
    std::vector<std::uint32_t> received;

private:
    std::uint32_t m_atom = 0;
};

class CloseRequestX11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs X11 (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
        for (const char *folder : {"cfg", "run", "home", "bin", "tmp"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
        QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override
    {
        SetDialogResponder({});
        if (corvana.state() != QProcess::NotRunning) {
            corvana.kill();
            corvana.waitForFinished(5000);
        }
    }

    // Corvana64 started under its own name, so its window carries the program's class name.
    std::uint32_t startCorvana()
    {
        const QString program = dir.filePath("bin/Corvana64");
        EXPECT_TRUE(QFile::link(CORVANA_PROGRAM, program));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.filePath("cfg"));
        env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
        env.insert("HOME", dir.filePath("home"));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("CORVANA_TEST_DIALOG_LOG", dir.filePath("dialogs"));
        env.insert("CORVANA_TEST_READY", dir.filePath("ready"));
        corvana.setProcessEnvironment(env);
        corvana.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        corvana.start(program, {});
        std::uint32_t id = 0;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QFileInfo::exists(dir.filePath("ready")) && (id = windowOfProcess(corvana.processId())); },
            30000));
        return id;
    }

    QTemporaryDir dir;
    QProcess corvana;
};

} // namespace

TEST_F(CloseRequestX11Test, SkiffetAsksCorvanaToCloseAndItClosesNormally)
{
    const std::uint32_t window = startCorvana();
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(IsProgramWindow(window, "Corvana64"));
    EXPECT_TRUE(IsProgramWindow(window, "corvana64"));
    EXPECT_FALSE(IsProgramWindow(window, "Nibblet")) << "an id reused by another program is left alone";

    LoopbackHttpsServer server;
    ASSERT_TRUE(server.Start()) << server.Error().toStdString();
    const QByteArray setup = "#!/bin/sh\nexit 0\n";
    server.Serve("setup.sh", setup);
    server.Serve("list.xml", "<Quarbeck_download><download_entry><appname>Corvana64</appname><fn>setup.sh</fn>"
                             "<ver>1.0.1.0</ver><url>" + server.BaseUrl().toUtf8() + "</url></download_entry>"
                             "</Quarbeck_download>");
    TAppDownloader launcher("Corvana64");
    launcher.SetUpdUrl(server.BaseUrl() + "list.xml");
    launcher.SetCurrVersion("1.0.0.0");
    launcher.SetAppHwnd(window);
    launcher.SetAutoStart(false);
    ASSERT_TRUE(launcher.WriteConfig(dir.filePath("handover.xml")));

    QStringList questions;
    SetDialogResponder([&](const TDialogQuestion &q) {
        questions.push_back(q.Text);
        return 1;
    });
    TSkiffetStart start;
    start.ConfigFile = dir.filePath("handover.xml");
    start.TempParent = dir.filePath("tmp");
    start.Http.CaFile = server.CaFile();
    TDownloader_Form form(start);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isVisible(); }, 30000));
    EXPECT_EQ(questions, (QStringList {"A new version is available - do you want to install it?",
                                       "The current application has to be closed - are you sure?"}));

    ASSERT_TRUE(QTest::qWaitFor([&] { return corvana.state() == QProcess::NotRunning; }, 30000))
        << "Corvana64 did not close";
    EXPECT_EQ(corvana.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(corvana.exitCode(), 0);
    // Its ordinary close saved the window's place and the settings.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("cfg/Quarbeck/Corvana64/corvana_1.ini")));
    qputenv("XDG_CONFIG_HOME", dir.filePath("cfg").toLocal8Bit());
    const auto key = platform::RegistryKey::open("SOFTWARE\\Quarbeck\\Corvana64\\v1\\Inst1", false);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->readInt("DimWidth_corvana_main_1").has_value());
    EXPECT_FALSE(IsProgramWindow(window, "Corvana64")) << "its window is gone";
    form.close();
}

TEST_F(CloseRequestX11Test, PrivateRequestAndIdsThatNameNoWindow)
{
    CloseRequestSpy spy;
    QCoreApplication::instance()->installNativeEventFilter(&spy);
    QWidget target;
    target.resize(100, 60);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    const auto id = std::uint32_t(target.winId());
    const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(IsProgramWindow(id, ownName));
    ASSERT_TRUE(PostCloseRequest(id, true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !spy.received.empty(); }, 10000));
    EXPECT_EQ(spy.received, std::vector<std::uint32_t> {id});
    EXPECT_TRUE(target.isVisible()) << "the private request is not the window manager's close";
    QCoreApplication::instance()->removeNativeEventFilter(&spy);

    for (std::uint32_t bogus : {0u, 0x1FFFFFF0u}) {
        EXPECT_FALSE(IsProgramWindow(bogus, ownName)) << bogus;
        EXPECT_FALSE(PostCloseRequest(bogus, false)) << bogus;
    }
}
