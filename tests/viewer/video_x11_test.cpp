// The audio/video view on a real X server: a short video made here is drawn by the media library
// into the frame's drawing panel, and the X server's picture of the panel shows it.
#include "tests/viewer/viewerfixtures.h"
#include "viewer/engine/vlcwrap.h"
#include "viewer/fr_qkvideo.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace pagelyn;

TEST(VideoFrameOnX11, VideoIsDrawnIntoThePanel)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the xcb platform";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("red.y4m"));
    // Full red in YUV: the panel turns from black to red only when the player draws.
    viewertest::WriteBytes(path, viewertest::FlatColourVideo(150, 76, 85, 255));

    TVideoFile_Frame frame;
    frame.ExtraOptions = {QStringLiteral("--aout=adummy"), QStringLiteral("--no-xlib")};
    frame.resize(480, 400);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.SetupPlayer();
    ASSERT_TRUE(frame.IsAvailable()) << frame.UnavailableReason().toStdString();
    frame.PlayFile(path);

    QScreen *screen = frame.screen();
    const WId panel = frame.VLC1_Panel->winId();
    QImage shot;
    const bool drawn = QTest::qWaitFor([&] {
        shot = screen->grabWindow(panel).toImage();
        const QColor centre = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        return centre.red() > 180 && centre.green() < 90 && centre.blue() < 90;
    }, 15000);
    const QString shots = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(shots);
    shot.save(shots + QStringLiteral("/video_panel.png"));
    EXPECT_TRUE(drawn) << "centre pixel " << shot.pixelColor(shot.width() / 2, shot.height() / 2).name().toStdString();
    frame.StopPlayback();
}
