#pragma once
// The audio/video view: a black drawing panel the player draws into, Play, Pause, Stop and
// back-to-start buttons, the duration and a progress gauge polled from the player every 100 ms.
#include "viewer/engine/vlcwrap.h"

#include <QFrame>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QToolButton;
class TBevelLabel;

namespace pagelyn {
class TColorFrames;
}

namespace pagelyn {

// The progress gauge: a bar on a dark background, without border.
class TMediaGauge : public QWidget
{
    Q_OBJECT
public:
    explicit TMediaGauge(QWidget *parent = nullptr);
    std::int64_t MaxValue() const { return m_max; }
    std::int64_t Progress() const { return m_progress; }
    void SetMaxValue(std::int64_t Value);
    void SetProgress(std::int64_t Value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::int64_t m_max = 100;
    std::int64_t m_progress = 0;
};

} // namespace pagelyn

class TVideoFile_Frame : public QFrame
{
    Q_OBJECT
public:
    explicit TVideoFile_Frame(QWidget *parent = nullptr);
    ~TVideoFile_Frame() override;

    pagelyn::TColorFrames *ColorFrames1;
    QWidget *VLC1_Panel;
    QWidget *Bottom_Panel;
    QToolButton *Play_SB;
    QToolButton *Pause_SB;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton6;
    TBevelLabel *Duration_Label;
    pagelyn::TMediaGauge *Gauge1;
    pagelyn::TColorFrames *Gauge_Frames;
    QTimer Timer1;

    // Makes the wrapper; the media library's own by default, a fake in tests.
    std::function<std::unique_ptr<pagelyn::MediaPlayerWrapper>()> MakeWrapper;
    // Options added to the library's (output modules for a run without screen or sound).
    QStringList ExtraOptions;

    void SetupPlayer();
    bool IsAvailable() const { return FAvailable; }
    // Why playback is not available, in the viewer's words; empty while it is.
    QString UnavailableReason() const { return FUnavailableReason; }
    void ReleasePlayer();
    void StopPlayback();
    void PlayFile(const QString &Path);
    pagelyn::MediaPlayerWrapper *Wrapper() const { return FWrapper.get(); }

    void Play_SBClick();
    void Pause_SBClick();
    void SpeedButton3Click();
    void SpeedButton6Click();
    void Timer1Timer();

signals:
    // The shown file cannot be played; Message says so in the viewer's words.
    void PlaybackFailed(const QString &Message);

private:
    void ReportFailure(const QString &Message);

    std::unique_ptr<pagelyn::MediaPlayerWrapper> FWrapper;
    bool FAvailable = false;
    // Availability costs a full library start: it is learned once and kept.
    std::optional<bool> FLearned;
    QString FUnavailableReason;
    QStringList FDroppedOptions;
    QString FPlayedPath;
    bool FFailureReported = false;
};
