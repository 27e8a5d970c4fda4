// The audio/video view: its buttons and timer against a scripted player, the availability that is
// learned once, and a WAV played by the real media library to its end inside the frame.
#include "components/BevelLabel.h"
#include "tests/viewer/viewerfixtures.h"
#include "viewer/engine/vlcwrap.h"
#include "viewer/fr_qkvideo.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pagelyn;

namespace {

// What the fake player was asked, shared with the test after the frame has freed the fake.
struct PlayerLog
{
    int starts = 0;
    int plays = 0;
    int pauses = 0;
    int stops = 0;
    int rewinds = 0;
    bool startFails = false;
    QString location;
};

// A player that follows the library's state rules: Play opens and plays, Pause toggles, Stop
// releases, so the state reads "no player" afterwards.
class FakePlayer : public MediaPlayerWrapper
{
public:
    explicit FakePlayer(std::shared_ptr<PlayerLog> Log) : m_log(std::move(Log)) {}
    void SetAudio(bool) override {}
    void SetLocation(const QString &Location) override { m_log->location = Location; }
    void SetWindow(std::uintptr_t) override {}
    bool StartLibVlc() override
    {
        ++m_log->starts;
        return !m_log->startFails;
    }
    bool IsReady() const override { return m_open; }
    void Play() override
    {
        ++m_log->plays;
        if (!StartLibVlc())
            return;
        m_open = true;
        state = StatePlaying;
        time = 0;
    }
    void Pause() override
    {
        ++m_log->pauses;
        if (m_open)
            state = state == StatePlaying ? StatePaused : StatePlaying;
    }
    void Stop() override
    {
        if (!m_open)
            return;
        ++m_log->stops;
        m_open = false;
    }
    void Rewind() override
    {
        ++m_log->rewinds;
        time = 0;
    }
    int GetState() const override { return m_open ? state : StateError; }
    std::int64_t GetLength() const override { return m_open ? length : 0; }
    std::int64_t GetTime() const override { return m_open ? time : 0; }
    QString StartError() const override { return m_log->startFails ? QStringLiteral("no library here") : QString(); }

    int state = StateError;
    std::int64_t length = 5400;
    std::int64_t time = 0;

private:
    std::shared_ptr<PlayerLog> m_log;
    bool m_open = false;
};

class VideoFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame.MakeWrapper = [this] {
            auto player = std::make_unique<FakePlayer>(m_log);
            m_player = player.get();
            return player;
        };
    }
    FakePlayer &Player() { return *static_cast<FakePlayer *>(m_frame.Wrapper()); }

    std::shared_ptr<PlayerLog> m_log = std::make_shared<PlayerLog>();
    FakePlayer *m_player = nullptr;
    TVideoFile_Frame m_frame;
};

QStringList HeadlessOutputs()
{
    return {QStringLiteral("--aout=adummy"), QStringLiteral("--vout=dummy")};
}

} // namespace

TEST_F(VideoFrame, PlayPauseStopAndRewindFollowThePlayersState)
{
    m_frame.SetupPlayer();
    m_frame.PlayFile(QStringLiteral("/tmp/a b.mp3"));
    EXPECT_EQ(m_log->location, QStringLiteral("file:///tmp/a%20b.mp3"));
    EXPECT_TRUE(m_frame.Play_SB->isChecked());
    ASSERT_EQ(Player().GetState(), StatePlaying);

    QTest::mouseClick(m_frame.Pause_SB, Qt::LeftButton);
    EXPECT_EQ(Player().GetState(), StatePaused);
    EXPECT_TRUE(m_frame.Pause_SB->isChecked());

    // Play while paused does not resume; Pause does.
    QTest::mouseClick(m_frame.Play_SB, Qt::LeftButton);
    EXPECT_EQ(m_log->plays, 1);
    EXPECT_EQ(Player().GetState(), StatePaused);
    EXPECT_TRUE(m_frame.Play_SB->isChecked()) << "the Play button stays down";
    QTest::mouseClick(m_frame.Pause_SB, Qt::LeftButton);
    EXPECT_EQ(Player().GetState(), StatePlaying);
    EXPECT_FALSE(m_frame.Pause_SB->isChecked());

    Player().time = 3000;
    QTest::mouseClick(m_frame.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(m_log->rewinds, 1);
    EXPECT_EQ(Player().GetTime(), 0);

    // Stop releases the player; Play opens the file again from the start.
    QTest::mouseClick(m_frame.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(m_log->stops, 1);
    EXPECT_EQ(Player().GetState(), StateError);
    EXPECT_FALSE(m_frame.Play_SB->isChecked());
    EXPECT_EQ(m_frame.Gauge1->Progress(), 0);
    QTest::mouseClick(m_frame.Pause_SB, Qt::LeftButton);
    EXPECT_FALSE(m_frame.Pause_SB->isChecked()) << "nothing to pause after Stop";
    QTest::mouseClick(m_frame.Play_SB, Qt::LeftButton);
    EXPECT_EQ(m_log->plays, 2);
    EXPECT_EQ(Player().GetState(), StatePlaying);
    EXPECT_TRUE(m_frame.Play_SB->isChecked());
}

TEST_F(VideoFrame, TimerShowsDurationAndProgressAndLiftsPlayAtTheEnd)
{
    m_frame.SetupPlayer();
    m_frame.PlayFile(QStringLiteral("/tmp/x.wav"));
    Player().time = 2600;
    m_frame.Timer1Timer();
    EXPECT_EQ(m_frame.Duration_Label->Caption(), QStringLiteral("5"));
    EXPECT_EQ(m_frame.Gauge1->MaxValue(), 5);
    EXPECT_EQ(m_frame.Gauge1->Progress(), 2);

    Player().state = StateEnded;
    m_frame.Timer1Timer();
    EXPECT_EQ(m_frame.Gauge1->Progress(), 5);
    EXPECT_FALSE(m_frame.Play_SB->isChecked());
}

TEST_F(VideoFrame, AvailabilityIsLearnedOnceAcrossResets)
{
    for (int i = 0; i < 10; ++i) {
        m_frame.SetupPlayer();
        EXPECT_TRUE(m_frame.IsAvailable());
        m_frame.ReleasePlayer();
    }
    EXPECT_EQ(m_log->starts, 1);
}

TEST_F(VideoFrame, AFailedStartSaysWhyAndAFailingPlayerGivesOneMessage)
{
    m_log->startFails = true;
    m_frame.SetupPlayer();
    EXPECT_FALSE(m_frame.IsAvailable());
    EXPECT_EQ(m_frame.UnavailableReason(), QStringLiteral("no library here"));

    TVideoFile_Frame other;
    auto log = std::make_shared<PlayerLog>();
    FakePlayer *player = nullptr;
    other.MakeWrapper = [&] {
        auto made = std::make_unique<FakePlayer>(log);
        player = made.get();
        return made;
    };
    QSignalSpy failed(&other, &TVideoFile_Frame::PlaybackFailed);
    other.SetupPlayer();
    other.PlayFile(QStringLiteral("/tmp/broken.mp4"));
    player->state = StateError;
    other.Timer1Timer();
    other.Timer1Timer();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("\"broken.mp4\" cannot be played."));
    EXPECT_FALSE(other.Play_SB->isChecked());
}

TEST(VideoFrameWithLibrary, WavPlaysToItsEndInTheFrame)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    viewertest::WriteBytes(wav, viewertest::SineWav(3.0));
    TVideoFile_Frame frame;
    frame.ExtraOptions = HeadlessOutputs();
    frame.resize(480, 320);
    frame.show();
    frame.SetupPlayer();
    ASSERT_TRUE(frame.IsAvailable()) << frame.UnavailableReason().toStdString();
    QSignalSpy failed(&frame, &TVideoFile_Frame::PlaybackFailed);
    frame.PlayFile(wav);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.Wrapper()->GetState() == StatePlaying; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.Duration_Label->Caption() == QStringLiteral("3"); }, 5000))
        << frame.Duration_Label->Caption().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.Wrapper()->GetState() == StateEnded; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame.Play_SB->isChecked(); }, 1000));
    EXPECT_EQ(failed.count(), 0);
    const QString shots = QStringLiteral(CORVANA_SCREENSHOT_DIR);
    QDir().mkpath(shots);
    EXPECT_TRUE(frame.grab().save(shots + QStringLiteral("/video_frame.png")));
}

TEST(VideoFrameWithLibrary, UnplayableFileGivesAMessageOrEndsWithoutHanging)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.mp4"));
    viewertest::WriteBytes(junk, QByteArray(8192, '\x33'));
    TVideoFile_Frame frame;
    frame.ExtraOptions = HeadlessOutputs();
    frame.SetupPlayer();
    QSignalSpy failed(&frame, &TVideoFile_Frame::PlaybackFailed);
    frame.PlayFile(junk);
    EXPECT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1 || frame.Wrapper()->GetState() == StateEnded; }, 15000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame.Play_SB->isChecked(); }, 1000));
}
