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

namespace {

// An uncompressed YUV 4:2:0 video of one flat colour, frames 320 x 240 at 25 per second.
QByteArray FlatColourVideo(int Frames, quint8 Y, quint8 U, quint8 V)
{
    const int w = 320, h = 240;
    QByteArray video("YUV4MPEG2 W320 H240 F25:1 Ip A1:1 C420jpeg\n");
    QByteArray frame("FRAME\n");
    frame.append(QByteArray(w * h, char(Y)));
    frame.append(QByteArray(w * h / 4, char(U)));
    frame.append(QByteArray(w * h / 4, char(V)));
    for (int i = 0; i < Frames; ++i)
        video.append(frame);
    return video;
}

} // namespace

TEST(VideoFrameOnX11, VideoIsDrawnIntoThePanel)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the xcb platform";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("red.y4m"));
    // Full red in YUV: the panel turns from black to red only when the player draws.
    viewertest::WriteBytes(path, FlatColourVideo(150, 76, 85, 255));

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
