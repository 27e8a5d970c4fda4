#include "viewer/fr_qkvideo.h"

#include "components/BevelLabel.h"
#include "viewer/CFrames.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace pagelyn {

namespace {

// Colours are stored as $00BBGGRR.
QColor fromColorRef(std::uint32_t Ref)
{
    return QColor(int(Ref & 0xFF), int((Ref >> 8) & 0xFF), int((Ref >> 16) & 0xFF));
}

constexpr std::uint32_t GaugeBackground = 0x400000;
constexpr std::uint32_t SkyBlue = 0xF0CAA6;

} // namespace

TMediaGauge::TMediaGauge(QWidget *parent) : QWidget(parent) {}

void TMediaGauge::SetMaxValue(std::int64_t Value)
{
    m_max = Value;
    update();
}

void TMediaGauge::SetProgress(std::int64_t Value)
{
    m_progress = Value;
    update();
}

void TMediaGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), fromColorRef(GaugeBackground));
    if (m_max <= 0 || m_progress <= 0)
        return;
    const double part = std::min(1.0, double(m_progress) / double(m_max));
    painter.fillRect(QRect(0, 0, int(width() * part), height()), fromColorRef(SkyBlue));
}

} // namespace pagelyn

using namespace pagelyn;

namespace {

QToolButton *flatButton(QWidget *parent, const QString &name, const QString &hint, QStyle::StandardPixmap glyph,
                        bool toggle)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setCheckable(toggle);
    button->setIcon(parent->style()->standardIcon(glyph));
    button->setFixedSize(33, 33);
    return button;
}

QLabel *caption(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

void paintBlack(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    widget->setPalette(palette);
}

} // namespace

TVideoFile_Frame::TVideoFile_Frame(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("VideoFile_Frame1"));
    ColorFrames1 = new pagelyn::TColorFrames(this);
    ColorFrames1->setObjectName(QStringLiteral("ColorFrames1"));
    VLC1_Panel = new QWidget(ColorFrames1);
    VLC1_Panel->setObjectName(QStringLiteral("VLC1_Panel"));
    paintBlack(VLC1_Panel);
    // The player draws into a window of its own inside this one.
    VLC1_Panel->setAttribute(Qt::WA_NativeWindow);
    // The frame keeps its children inside its bands through its contents margins.
    auto *inner = new QVBoxLayout(ColorFrames1);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(VLC1_Panel);

    Bottom_Panel = new QWidget(this);
    Bottom_Panel->setFixedHeight(41);
    paintBlack(Bottom_Panel);
    Play_SB = flatButton(Bottom_Panel, QStringLiteral("Play_SB"), QStringLiteral("Play"), QStyle::SP_MediaPlay, true);
    Pause_SB = flatButton(Bottom_Panel, QStringLiteral("Pause_SB"), QStringLiteral("Pause"), QStyle::SP_MediaPause, true);
    SpeedButton3 = flatButton(Bottom_Panel, QStringLiteral("SpeedButton3"), QStringLiteral("Stop"), QStyle::SP_MediaStop, false);
    SpeedButton6 = flatButton(Bottom_Panel, QStringLiteral("SpeedButton6"), QStringLiteral("Previus Track"),
                              QStyle::SP_MediaSkipBackward, false);
    Duration_Label = new TBevelLabel(Bottom_Panel);
    Duration_Label->setObjectName(QStringLiteral("Duration_Label"));
    Duration_Label->setFixedSize(60, 21);
    Duration_Label->LabelFill()->SetfpKind(bevellabel::fkGrad);
    Duration_Label->LabelFill()->SetfpColor1(0x404040);
    Duration_Label->LabelFill()->SetfpColor2(0x000000);
    QPalette duration = Duration_Label->palette();
    duration.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x80));
    Duration_Label->setPalette(duration);
    Gauge_Frames = new pagelyn::TColorFrames(Bottom_Panel);
    Gauge_Frames->setObjectName(QStringLiteral("Gauge_Frames"));
    Gauge_Frames->setFixedHeight(29);
    Gauge1 = new TMediaGauge(Gauge_Frames);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setMinimumHeight(9);
    auto *gauge = new QVBoxLayout(Gauge_Frames);
    gauge->setContentsMargins(0, 0, 0, 0);
    gauge->addWidget(Gauge1);
    auto *bottom = new QHBoxLayout(Bottom_Panel);
    bottom->setContentsMargins(6, 4, 6, 4);
    for (QToolButton *button : {Play_SB, Pause_SB, SpeedButton3, SpeedButton6})
        bottom->addWidget(button);
    bottom->addSpacing(10);
    bottom->addWidget(caption(Bottom_Panel, QStringLiteral("Duration")));
    bottom->addWidget(Duration_Label);
    bottom->addWidget(caption(Bottom_Panel, QStringLiteral("sec")));
    bottom->addSpacing(10);
    bottom->addWidget(Gauge_Frames, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ColorFrames1, 1);
    layout->addWidget(Bottom_Panel);

    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &TVideoFile_Frame::Timer1Timer);
    connect(Play_SB, &QToolButton::clicked, this, &TVideoFile_Frame::Play_SBClick);
    connect(Pause_SB, &QToolButton::clicked, this, &TVideoFile_Frame::Pause_SBClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TVideoFile_Frame::SpeedButton3Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TVideoFile_Frame::SpeedButton6Click);

    MakeWrapper = [this]() -> std::unique_ptr<MediaPlayerWrapper> {
        auto wrapper = std::make_unique<TVLCLibPlugin>();
        wrapper->SetExtraOptions(ExtraOptions);
        wrapper->SetDroppedOptions(FDroppedOptions);
        return wrapper;
    };
}

TVideoFile_Frame::~TVideoFile_Frame()
{
    ReleasePlayer();
}

void TVideoFile_Frame::SetupPlayer()
{
    FAvailable = false;
    if (!FWrapper) {
        FWrapper = MakeWrapper();
        FWrapper->SetAudio(true);
        if (!FLearned) {
            FLearned = FWrapper->StartLibVlc();
            FUnavailableReason = *FLearned ? QString() : FWrapper->StartError();
            if (auto *vlc = dynamic_cast<TVLCLibPlugin *>(FWrapper.get()))
                FDroppedOptions = vlc->DroppedOptions();
        }
    }
    FAvailable = FLearned.value_or(false);
    Gauge1->SetProgress(0);
    Duration_Label->SetCaption(QStringLiteral("0"));
    Timer1.start();
}

void TVideoFile_Frame::ReleasePlayer()
{
    Timer1.stop();
    if (!FWrapper)
        return;
    FWrapper->Stop();
    FWrapper.reset();
}

void TVideoFile_Frame::StopPlayback()
{
    if (FWrapper)
        FWrapper->Stop();
}

void TVideoFile_Frame::PlayFile(const QString &Path)
{
    if (!FWrapper)
        return;
    FPlayedPath = Path;
    FFailureReported = false;
    FWrapper->SetLocation(MediaLocationOfFile(QFileInfo(Path).absoluteFilePath()));
    FWrapper->SetWindow(0);
    FWrapper->SetWindow(std::uintptr_t(VLC1_Panel->winId()));
    FWrapper->Play();
    Play_SB->setChecked(true);
    if (!FWrapper->IsReady())
        ReportFailure(FWrapper->StartError());
}

void TVideoFile_Frame::ReportFailure(const QString &Message)
{
    if (FFailureReported)
        return;
    FFailureReported = true;
    Play_SB->setChecked(false);
    Pause_SB->setChecked(false);
    emit PlaybackFailed(!Message.isEmpty() ? Message
                                           : QStringLiteral("\"%1\" cannot be played.").arg(QFileInfo(FPlayedPath).fileName()));
}

void TVideoFile_Frame::Play_SBClick()
{
    if (!FWrapper)
        return;
    const int state = FWrapper->GetState();
    if (state != StatePlaying && state != StatePaused) {
        FFailureReported = false;
        FWrapper->Play();
        if (!FWrapper->IsReady())
            ReportFailure(FWrapper->StartError());
    }
    Play_SB->setChecked(FWrapper->IsReady());
}

void TVideoFile_Frame::Pause_SBClick()
{
    if (!FWrapper) {
        Pause_SB->setChecked(false);
        return;
    }
    switch (FWrapper->GetState()) {
    case StatePlaying:
        FWrapper->Pause();
        Pause_SB->setChecked(true);
        break;
    case StatePaused:
        FWrapper->Pause();
        Pause_SB->setChecked(false);
        break;
    default:
        Pause_SB->setChecked(false);
        break;
    }
}

void TVideoFile_Frame::SpeedButton3Click()
{
    if (FWrapper)
        FWrapper->Stop();
    Gauge1->SetProgress(0);
    Play_SB->setChecked(false);
    Pause_SB->setChecked(false);
}

void TVideoFile_Frame::SpeedButton6Click()
{
    if (FWrapper)
        FWrapper->Rewind();
}

void TVideoFile_Frame::Timer1Timer()
{
    if (!FWrapper)
        return;
    switch (FWrapper->GetState()) {
    case StatePlaying: {
        const std::int64_t seconds = FWrapper->GetLength() / 1000;
        Gauge1->SetMaxValue(seconds);
        Duration_Label->SetCaption(QString::number(seconds));
        Gauge1->SetProgress(FWrapper->GetTime() / 1000);
        break;
    }
    case StateStopped:
        if (Gauge1->Progress() > 0)
            Gauge1->SetProgress(Gauge1->MaxValue());
        break;
    case StateEnded:
        if (Gauge1->Progress() > 0)
            Gauge1->SetProgress(Gauge1->MaxValue());
        Play_SB->setChecked(false);
        break;
    case StateError:
        // A ready player that reports an error could not play the file; without this the view
        // would sit silent with its Play button down.
        if (FWrapper->IsReady()) {
            FWrapper->Stop();
            ReportFailure({});
        }
        break;
    default:
        break;
    }
    Gauge1->update();
}
