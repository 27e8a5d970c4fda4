#pragma once
// The player's logic without widgets: connecting to a receiver, processing and sending lines one
// at a time, and timed playing at a fixed interval or at the intervals of the lines' time stamps.
// The channel, the line source, the processing and the timer are handed in, so the window only
// shows and drives it.
#include "engine/mainsettings.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The connection to the receiver.
class PlayerChannel
{
public:
    enum class ConnectResult { Connected, CreateMissing, CreateFailed, StartMissing, StartFailed, NoReceiver };
    enum class SendResult { Sent, Failed, Stalled };
    virtual ~PlayerChannel() = default;
    virtual ConnectResult connect(const QString &serverId) = 0;
    virtual void disconnect() = 0;
    virtual SendResult send(const QByteArray &text) = 0;
};

// Turns a line into the text to send and reads a line's time stamp.
class PlayerProcessor
{
public:
    virtual ~PlayerProcessor() = default;
    // The text to send by MsgProc; nothing when the mode's choice is missing (nothing is sent).
    virtual std::optional<QByteArray> process(const QByteArray &line, std::uint8_t msgProc) = 0;
    // The stamp text of the line; nothing when no time-stamp processor is chosen.
    virtual std::optional<QByteArray> timeStamp(const QByteArray &line) = 0;
    virtual void loadFormatProcessor() = 0;
    virtual void loadTimeProcessor() = 0;
    virtual void freeProcessorLibs() = 0;
};

// A one-shot wait before the next timed step.
class PlayerTimer
{
public:
    virtual ~PlayerTimer() = default;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
};

// What the window shows; every member may be empty.
struct PlayerView
{
    std::function<void(const QString &)> log;
    std::function<void()> countersChanged;
    std::function<void(bool)> playingChanged;
    std::function<void(bool)> connectionChanged;
    std::function<void()> dataSent;
    std::function<void(int)> countdownChanged;
};

// The line 0 current, 1 next or 2 previous; empty at the end of the data.
using PlayerLineSource = std::function<QByteArray(std::int32_t step)>;

class PlayerEngine
{
public:
    static constexpr int FreqLowest = 100, FreqHighest = 60000;

    PlayerEngine(TPlayerSettings &settings, PlayerChannel &channel, PlayerLineSource lines,
                 PlayerProcessor &processor, PlayerTimer &timer, PlayerView view);

    void ConnectIpc();
    void DisconnectIpc();
    bool IsConnected() const { return m_connected; }

    bool SendPlayerMessage(const QByteArray &line);
    // Back, Send, Fwd: the previous (2), current (0) or next (1) line.
    void SendStep(std::int32_t step) { SendPlayerMessage(m_lines(step)); }

    void SetPlaying(bool on);
    bool IsPlaying() const { return m_playing; }
    // One timed step; also what the timer runs when it expires.
    void PlayNextLine();
    // Once a second: the countdown of time-stamp mode.
    void StatusTick();

    std::uint32_t MessageCount() const { return m_messages; }
    std::uint32_t ByteCount() const { return m_bytes; }
    int Countdown() const { return m_countdown; }

    // The fixed interval within what the settings dialog allows; a stored 1 ms would flood.
    static int ClampedFreq(int freq);
    // "hh:nn:ss,zzz" as milliseconds since midnight; nothing when it does not parse.
    static std::optional<int> StampMilliseconds(const QByteArray &stamp);
    // A stamp interval within FreqMin ms and FreqMax s, the lower bound first.
    static int ClampedStampInterval(int intervalMs, int freqMin, int freqMax);

private:
    void log(const QString &text) const;
    void countersChanged() const;
    int nextInterval(const QByteArray &line);

    TPlayerSettings &m_settings;
    PlayerChannel &m_channel;
    PlayerLineSource m_lines;
    PlayerProcessor &m_processor;
    PlayerTimer &m_timer;
    PlayerView m_view;

    bool m_connected = false;
    bool m_playing = false;
    bool m_firstStep = false;
    QByteArray m_previousStamp;
    int m_countdown = 0;
    std::uint32_t m_messages = 0, m_bytes = 0;
};
