#include "live/playerengine.h"

#include <QTime>

#include <algorithm>
#include <cstdlib>
#include <utility>

PlayerEngine::PlayerEngine(TPlayerSettings &settings, PlayerChannel &channel, PlayerLineSource lines,
                           PlayerProcessor &processor, PlayerTimer &timer, PlayerView view)
    : m_settings(settings), m_channel(channel), m_lines(std::move(lines)), m_processor(processor), m_timer(timer),
      m_view(std::move(view))
{
}

void PlayerEngine::log(const QString &text) const
{
    if (m_view.log && !text.isEmpty())
        m_view.log(text);
}

void PlayerEngine::countersChanged() const
{
    if (m_view.countersChanged)
        m_view.countersChanged();
}

void PlayerEngine::ConnectIpc()
{
    DisconnectIpc();
    using R = PlayerChannel::ConnectResult;
    switch (m_channel.connect(m_settings.PipeName)) {
    case R::Connected:
        m_connected = true;
        m_messages = m_bytes = 0;
        log(QStringLiteral("IPC connected"));
        break;
    case R::CreateMissing: log(QStringLiteral("IPC create general error")); break;
    case R::CreateFailed: log(QStringLiteral("IPC create failed")); break;
    case R::StartMissing: log(QStringLiteral("IPC start general error")); break;
    case R::StartFailed: log(QStringLiteral("IPC connection failed")); break;
    // The library connects nothing while no receiver runs, and every send would fail.
    case R::NoReceiver: log(QStringLiteral("IPC receiver not running")); break;
    }
    if (!m_connected) {
        m_channel.disconnect();
        if (m_view.connectionChanged)
            m_view.connectionChanged(false);
    } else if (m_view.connectionChanged) {
        m_view.connectionChanged(true);
    }
    countersChanged();
}

void PlayerEngine::DisconnectIpc()
{
    const bool was = m_connected;
    m_channel.disconnect();
    m_connected = false;
    if (was) {
        log(QStringLiteral("IPC disconnected"));
        if (m_view.connectionChanged)
            m_view.connectionChanged(false);
    }
}

bool PlayerEngine::SendPlayerMessage(const QByteArray &line)
{
    if (!m_connected) {
        log(QStringLiteral("IPC not connected"));
        return false;
    }
    const std::optional<QByteArray> text = m_processor.process(line, m_settings.MsgProc);
    if (!text)
        return true;
    if (text->isEmpty()) {
        log(QStringLiteral("message empty"));
        return true;
    }
    switch (m_channel.send(*text)) {
    case PlayerChannel::SendResult::Failed:
        log(QStringLiteral("message send failed"));
        break;
    case PlayerChannel::SendResult::Stalled:
        // The receiver has not taken the last message: timed playing would only pile up behind it.
        log(QStringLiteral("receiver not answering"));
        if (m_playing)
            SetPlaying(false);
        break;
    case PlayerChannel::SendResult::Sent:
        log(QStringLiteral("msg: %1 bytes").arg(text->size()));
        if (m_settings.PlayerLogDebug)
            log(QString::fromUtf8(*text));
        if (m_view.dataSent)
            m_view.dataSent();
        ++m_messages;
        m_bytes += std::uint32_t(text->size());
        break;
    }
    countersChanged();
    return true;
}

void PlayerEngine::SetPlaying(bool on)
{
    if (on && !m_connected) {
        log(QStringLiteral("IPC not connected"));
        if (m_view.playingChanged)
            m_view.playingChanged(false);
        return;
    }
    m_countdown = 0;
    m_messages = m_bytes = 0;
    m_firstStep = true;
    m_playing = on;
    if (!on)
        m_timer.stop();
    if (m_view.playingChanged)
        m_view.playingChanged(on);
    countersChanged();
    if (on) {
        m_previousStamp.clear();
        PlayNextLine();
    }
}

int PlayerEngine::ClampedFreq(int freq) { return std::clamp(freq, FreqLowest, FreqHighest); }

std::optional<int> PlayerEngine::StampMilliseconds(const QByteArray &stamp)
{
    const QTime time = QTime::fromString(QString::fromLatin1(stamp.trimmed()), QStringLiteral("hh:mm:ss,zzz"));
    if (!time.isValid())
        return std::nullopt;
    return time.msecsSinceStartOfDay();
}

int PlayerEngine::ClampedStampInterval(int intervalMs, int freqMin, int freqMax)
{
    const long long highest = static_cast<long long>(freqMax) * 1000;
    long long interval = std::max<long long>(intervalMs, freqMin);
    if (interval > highest)
        interval = highest;
    return int(interval);
}

int PlayerEngine::nextInterval(const QByteArray &line)
{
    const int fixed = ClampedFreq(m_settings.Freq);
    if (m_settings.ManuFreq)
        return fixed;
    int interval = 0;
    if (const std::optional<QByteArray> stamp = m_processor.timeStamp(line); stamp && !stamp->isEmpty()) {
        const std::optional<int> now = StampMilliseconds(*stamp);
        if (!now) {
            m_previousStamp.clear();
        } else {
            if (const std::optional<int> before = StampMilliseconds(m_previousStamp))
                interval = std::abs(*now - *before);
            m_previousStamp = *stamp;
        }
    }
    if (interval == 0)
        return fixed;
    interval = ClampedStampInterval(interval, m_settings.FreqMin, m_settings.FreqMax);
    log(QStringLiteral("interval: %1 msec").arg(interval));
    return interval;
}

void PlayerEngine::PlayNextLine()
{
    m_timer.stop();
    const QByteArray line = m_lines(m_firstStep ? 0 : 1);
    m_firstStep = false;
    if (line.isEmpty()) {
        SetPlaying(false);
        return;
    }
    const int interval = nextInterval(line);
    if (!SendPlayerMessage(line) || !m_playing) {
        if (m_playing)
            SetPlaying(false);
        return;
    }
    m_countdown = interval / 1000;
    if (m_view.countdownChanged)
        m_view.countdownChanged(m_countdown);
    m_timer.start(interval);
}

void PlayerEngine::StatusTick()
{
    if (m_settings.ManuFreq)
        m_countdown = 0;
    else
        m_countdown = std::max(0, m_countdown - 1);
    if (m_view.countdownChanged)
        m_view.countdownChanged(m_countdown);
}
