// Under Xvfb: both roads of the update check, the automatic one at start and the settings
// dialog's "Check for Update", hand the downloader the main window's own window id, so that it
// can ask that window to close before a setup runs. The downloader here is a script that keeps
// a copy of the hand-over file it was given.
#include "corvana/cl_appdownloader.h"
#include "corvana/setting.h"
#include "mainwindowfixture.h"

#include <QGuiApplication>
#include <QTimer>
#include <QToolButton>

namespace {

class UpdateRoadsTest : public SettingsDialogFixture, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        SettingsDialogFixture::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Show_Timer->isActive(); }));
        ASSERT_TRUE(QDir(dir.path()).mkpath("profile"));
        const QString script = dir.filePath("Skiffet");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n"
                   "here=\"$(dirname \"$0\")\"\n"
                   "cp \"$2\" \"$here/seen.tmp\" && mv \"$here/seen.tmp\" \"$here/seen.xml\"\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        form->Downloader->SetDownloaderExe(script);
        form->Downloader->SetProfileFolder(dir.filePath("profile"));
    }

    // The hand-over file the downloader was started with; empty when it was not started.
    QByteArray handedOver()
    {
        const QString seen = dir.filePath("seen.xml");
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(seen); }, 20000))
            return {};
        QFile file(seen);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void checkFromTheSettingsDialog()
    {
        withDialog([&] {
            EXPECT_TRUE(settings->CheckUpdat_TB->isEnabled());
            QDir().mkpath(QStringLiteral(SCREENSHOT_FOLDER));
            EXPECT_TRUE(settings->grab().save(QStringLiteral(SCREENSHOT_FOLDER "/settings_update_x11.png")));
            QTest::mouseClick(settings->CheckUpdat_TB, Qt::LeftButton);
        });
    }
};

} // namespace

// Each road with a main window of its own, so neither profits from what the other set.
TEST_P(UpdateRoadsTest, HandsOverTheMainWindowsId)
{
    const bool automatic = GetParam();
    ASSERT_NE(form->winId(), WId(0));
    const QByteArray ownWindow = "<appHwnd>" + QByteArray::number(qulonglong(form->winId())) + "</appHwnd>";
    IniSettings.IniUpdate_Auto = automatic;
    if (automatic)
        form->Show_Timer->start();
    else
        checkFromTheSettingsDialog();
    const QByteArray handOver = handedOver();
    ASSERT_FALSE(handOver.isEmpty()) << "the downloader was not started";
    EXPECT_TRUE(handOver.contains(ownWindow)) << handOver.toStdString();
    EXPECT_TRUE(handOver.contains(automatic ? "<appVerHint>0</appVerHint>" : "<appVerHint>1</appVerHint>"));
}

INSTANTIATE_TEST_SUITE_P(Roads, UpdateRoadsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "AutomaticAtStart" : "SettingsDialog");
                         });
