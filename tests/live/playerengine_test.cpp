// The player engine against a real receiver process over relvane, with the sample plug-ins: what
// arrives in each processing mode, connecting, timed steps, stamp intervals and a stalled receiver.
#include "live/ipcbinding.h"
#include "live/playerchannel.h"
#include "live/playerengine.h"
#include "live/playerprocessing.h"
#include "plugins/decoderequest.h"
#include "plugins/msgpreparation.h"
#include "tests/ipc/ipctestsupport.h"
#include "tests/plugins/pluginfixture.h"

#include <QElapsedTimer>

#include <csignal>
#include <future>
#include <thread>
#include <fstream>
#include <sstream>

namespace {

// Steps by hand: the test runs each timed step itself and sees the interval it was given.
class ManualTimer : public PlayerTimer
{
public:
    void start(int ms) override { active = true, intervals.push_back(ms); }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    int interval() const override { return intervals.empty() ? 0 : intervals.back(); }
    bool active = false;
    std::vector<int> intervals;
};

// The texts the receiver recorded, unescaped.
std::vector<QByteArray> receivedTexts(const std::string &recordFile)
{
    std::vector<QByteArray> texts;
    std::istringstream in(ipctest::readFile(recordFile));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("text ", 0) != 0) {
            texts.push_back("<" + QByteArray::fromStdString(line) + ">");
            continue;
        }
        QByteArray text;
        for (std::size_t i = 5; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size())
                text += line[++i] == 'n' ? '\n' : line[i];
            else
                text += line[i];
        }
        texts.push_back(text);
    }
    return texts;
}

} // namespace

class PlayerEngineTest : public PluginTest
{
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        BindIpcLibrary(RELVANE_LIBRARY_PATH);
        settings.PipeName = QStringLiteral("player_test_receiver");
        settings.ManuFreq = true;
    }
    void TearDown() override
    {
        engine.reset();
        processor.reset();
        channel.reset();
        UnbindIpcLibrary();
        PluginTest::TearDown();
    }
    void startReceiver() { receiver = ipctest::startReceiver(settings.PipeName.toStdString(), record()); }
    std::string record() const { return (folder() + "record.txt").toStdString(); }
    void makeEngine(int sendWaitMs = 2000)
    {
        channel = std::make_unique<RelvanePlayerChannel>(ipcEntryPoints(), sendWaitMs);
        processor = std::make_unique<PluginPlayerProcessor>(selections, subFolder("PlayerProc_1"), &libraries,
                                                            [this](const QString &t) { logged << t; });
        PlayerView view;
        view.log = [this](const QString &t) { logged << t; };
        view.playingChanged = [this](bool on) { playingShown = on; };
        view.connectionChanged = [this](bool on) { connectedShown = on; };
        engine = std::make_unique<PlayerEngine>(settings, *channel, [this](std::int32_t step) { return lineAt(step); },
                                                *processor, timer, view);
    }
    QByteArray lineAt(std::int32_t step)
    {
        const int next = step == 1 ? row + 1 : step == 2 ? row - 1 : row;
        if (next < 0 || next >= int(lines.size()))
            return {};
        row = next;
        return lines[std::size_t(row)];
    }
    // Plays from the first line to the end, one timed step per expiry.
    void playAll()
    {
        row = 0;
        engine->SetPlaying(true);
        while (engine->IsPlaying() && timer.active)
            engine->PlayNextLine();
    }
    std::vector<QByteArray> stopAndRead()
    {
        receiver->stop();
        return receivedTexts(record());
    }

    TPlayerSettings settings;
    PlayerSelections selections;
    ManualTimer timer;
    std::vector<QByteArray> lines;
    int row = 0;
    QStringList logged;
    bool playingShown = false, connectedShown = false;
    std::unique_ptr<ipctest::PeerProcess> receiver;
    std::unique_ptr<RelvanePlayerChannel> channel;
    std::unique_ptr<PluginPlayerProcessor> processor;
    std::unique_ptr<PlayerEngine> engine;
};

TEST_F(PlayerEngineTest, EveryModeDeliversEachPlayedLineOnceInOrderByteForByte)
{
    ipctest::PrivateRuntimeDir runtime;
    lines = {"01010000", "0102ff00\tmore", "a\\b \"q\" \xc3\xa4 end\r", "0301", "x"};
    addProcessor(3, copyOf(sampleProcessor(), "proc.so"));
    addDecoder(2, copyOf(sampleDecoder(), "dec.so"));
    TProfileEntry &profile = addProfile(4);
    profile.iDecoderIdx = 2;
    profile.iDecMsgSid = 5;
    selections = {3, 4, 2, 17, -1};

    // What the plug-in road makes of each line, worked out here with libraries of our own.
    TDecoderLibraries reference{subFolder("Reference"), &pool, {}};
    auto expected = [&](std::uint8_t mode) {
        std::vector<QByteArray> out;
        libraries.UnloadDecodeLibraries();
        for (const QByteArray &line : lines) {
            QByteArray text = line;
            if (mode == 1)
                text = line.toUpper();
            if (mode == 2) {
                reference.LoadProfileLibraries(4);
                text = DecodeMessage(reference, 5, PrepareDecoderMessage(line, 4, reference.PreProcessor, {}), line, 4);
            }
            if (mode == 3) {
                reference.LoadDecoderByIdx(2);
                text = DecodeMessage(reference, 17, line, {}, -1);
            }
            if (!text.isEmpty())
                out.push_back(text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0')));
        }
        // The decoder counts its calls per module instance: the player's run starts it afresh.
        reference.UnloadDecodeLibraries();
        libraries.UnloadDecodeLibraries();
        return out;
    };

    for (std::uint8_t mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(mode));
        logged.clear();
        const std::vector<QByteArray> want = expected(mode);
        startReceiver();
        settings.MsgProc = mode;
        makeEngine();
        processor->loadFormatProcessor();
        engine->ConnectIpc();
        ASSERT_TRUE(engine->IsConnected()) << logged.join('|').toStdString();
        playAll();
        EXPECT_FALSE(engine->IsPlaying());
        EXPECT_FALSE(playingShown);
        ASSERT_EQ(want.size(), lines.size());
        if (mode > 0) {
            EXPECT_NE(want, lines);
        }
        const std::vector<QByteArray> got = stopAndRead();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].toStdString(), want[i].toStdString()) << i;
        engine.reset();
    }
}

TEST_F(PlayerEngineTest, ConnectingSaysWhatFailedAndOnlyConnectsToARunningReceiver)
{
    ipctest::PrivateRuntimeDir runtime;
    settings.MsgProc = 0;
    makeEngine();
    connectedShown = true;
    engine->ConnectIpc();
    EXPECT_FALSE(engine->IsConnected());
    EXPECT_FALSE(connectedShown);
    EXPECT_EQ(logged.last(), "IPC receiver not running");

    startReceiver();
    engine->ConnectIpc();
    EXPECT_TRUE(engine->IsConnected());
    EXPECT_TRUE(connectedShown);
    EXPECT_EQ(logged.last(), "IPC connected");
    engine->DisconnectIpc();
    EXPECT_EQ(logged.last(), "IPC disconnected");
    EXPECT_FALSE(connectedShown);

    engine.reset();
    UnbindIpcLibrary();
    makeEngine();
    engine->ConnectIpc();
    EXPECT_EQ(logged.last(), "IPC create general error");
    engine.reset();
    BindIpcLibrary(RELVANE_WITHOUT_STARTCLIENT_PATH);
    makeEngine();
    connectedShown = true;
    engine->ConnectIpc();
    EXPECT_EQ(logged.last(), "IPC start general error");
    EXPECT_FALSE(connectedShown);
    EXPECT_FALSE(engine->IsConnected());
}

TEST_F(PlayerEngineTest, PlayingStopsAtAnEmptyLineAndAfterADisconnectAndUsesAClampedFreq)
{
    ipctest::PrivateRuntimeDir runtime;
    settings.MsgProc = 0;
    settings.Freq = 1;
    startReceiver();
    makeEngine();
    engine->SetPlaying(true);
    EXPECT_EQ(logged.last(), "IPC not connected");
    EXPECT_FALSE(engine->IsPlaying());

    engine->ConnectIpc();
    lines = {""};
    engine->SetPlaying(true);
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_FALSE(timer.active);

    lines = {"one", "two", "three"};
    row = 0;
    engine->SetPlaying(true);
    ASSERT_TRUE(engine->IsPlaying());
    EXPECT_EQ(timer.intervals.back(), 100);
    engine->DisconnectIpc();
    engine->PlayNextLine();
    EXPECT_EQ(row, 1);
    EXPECT_EQ(logged.last(), "IPC not connected");
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_FALSE(timer.active);
    EXPECT_EQ(stopAndRead(), std::vector<QByteArray>{"one"});
}

TEST(PlayerStamps, IntervalsAreClampedLowerBoundFirst)
{
    struct Case { int interval, freqMin, freqMax, expected; };
    for (const Case &c : {Case{50, 100, 60, 100}, Case{300000, 100, 60, 60000}, Case{1050, 100, 60, 1050},
                          Case{500, 900, 0, 0}}) {
        EXPECT_EQ(PlayerEngine::ClampedStampInterval(c.interval, c.freqMin, c.freqMax), c.expected) << c.interval;
    }
    EXPECT_EQ(PlayerEngine::StampMilliseconds("01:02:03,004"), 3723004);
    EXPECT_EQ(PlayerEngine::StampMilliseconds("1:2:3"), std::nullopt);
    for (int freq : {1, 100, 60000, 70000})
        EXPECT_EQ(PlayerEngine::ClampedFreq(freq), std::clamp(freq, 100, 60000));
}

TEST_F(PlayerEngineTest, StampModeWaitsTheDifferenceOfTheLinesStampsClamped)
{
    ipctest::PrivateRuntimeDir runtime;
    settings.MsgProc = 0;
    settings.ManuFreq = false;
    settings.Freq = 500;
    // The sample processor gives the line in capitals: the line itself is its stamp.
    addProcessor(6, copyOf(sampleProcessor(), "stamp.so"));
    selections.FreqIdx = 6;
    lines = {"12:00:00,000", "12:00:00,050", "12:05:00,050", "12:04:59,000", "no stamp", "12:00:01,000"};
    startReceiver();
    makeEngine();
    processor->loadTimeProcessor();
    EXPECT_TRUE(processor->TimeLoaded());
    EXPECT_EQ(logged.last(), "PreProcessor-Freq loaded");
    engine->ConnectIpc();
    playAll();
    EXPECT_EQ(timer.intervals, (std::vector<int>{500, 100, 60000, 1050, 500, 500}));
    EXPECT_EQ(stopAndRead().size(), lines.size());
}

TEST_F(PlayerEngineTest, FormatAndStampProcessorsGetCopiesOfTheirOwnFromOneLibrary)
{
    settings.MsgProc = 1;
    addProcessor(3, copyOf(sampleProcessor(), "both.so"));
    selections.ProcIdx = 3;
    selections.FreqIdx = 3;
    makeEngine();
    processor->loadFormatProcessor();
    processor->loadTimeProcessor();
    EXPECT_TRUE(processor->FormatLoaded());
    EXPECT_TRUE(processor->TimeLoaded());
    EXPECT_FALSE(logged.contains("copy PreProcessor-Freq failed"));
    EXPECT_TRUE(QFile::exists(folder() + "PlayerProc_1/both.so"));
    EXPECT_TRUE(QFile::exists(folder() + "PlayerProc_1/time_both.so"));
    EXPECT_EQ(processor->process("abc", 1), QByteArray("ABC"));
}

TEST_F(PlayerEngineTest, AStalledReceiverIsReportedAndPlayingStopsWithoutHoldingTheCaller)
{
    ipctest::PrivateRuntimeDir runtime;
    settings.MsgProc = 0;
    lines = {"first", "second", "third"};
    startReceiver();
    makeEngine(300);
    engine->ConnectIpc();
    ::kill(receiver->pid(), SIGSTOP);
    QElapsedTimer clock;
    clock.start();
    row = 0;
    engine->SetPlaying(true);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_TRUE(logged.contains("receiver not answering"));
    // While the first send is still held, another one reports the stall at once.
    clock.restart();
    engine->SendPlayerMessage("more");
    EXPECT_LT(clock.elapsed(), 200);
    ::kill(receiver->pid(), SIGCONT);
    // Once the receiver polls again the held message arrives and sending works on.
    bool sent = false;
    for (int i = 0; i < 50 && !sent; ++i) {
        logged.clear();
        engine->SendPlayerMessage("after");
        sent = logged.contains("msg: 5 bytes");
        if (!sent)
            ::usleep(50000);
    }
    EXPECT_TRUE(sent);
    const std::vector<QByteArray> got = stopAndRead();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.front(), "first");
    EXPECT_EQ(got.back(), "after");
}

// A receiver that takes the connection and never answers holds a send without limit; closing the
// player must not wait for it longer than a send itself waits. The large text also fills the
// socket, so the held send sits in writing instead of in waiting for the answer.
TEST(PlayerChannel, ClosingEndsInBoundedTimeWhileTheReceiverNeverAnswers)
{
    ipctest::PrivateRuntimeDir runtime;
    BindIpcLibrary(RELVANE_LIBRARY_PATH);
    for (const int size : {5, 8 << 20}) {
        SCOPED_TRACE(size);
        auto endpoint = std::make_unique<ipctest::FakeEndpoint>("silent_receiver");
        auto channel = std::make_unique<RelvanePlayerChannel>(ipcEntryPoints(), 300);
        ASSERT_EQ(channel->connect("silent_receiver"), PlayerChannel::ConnectResult::Connected);
        ASSERT_TRUE(endpoint->acceptClient());
        EXPECT_EQ(channel->send(QByteArray(size, 'x')), PlayerChannel::SendResult::Stalled);

        QElapsedTimer clock;
        clock.start();
        std::promise<void> closed;
        std::future<void> done = closed.get_future();
        std::thread closer([&] {
            channel.reset();
            closed.set_value();
        });
        const bool inTime = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        const qint64 took = clock.elapsed();
        // A close still held is freed by the receiver going away, so the test itself ends.
        endpoint.reset();
        closer.join();
        EXPECT_TRUE(inTime);
        EXPECT_LT(took, 2000);
    }
    UnbindIpcLibrary();
}

// Disconnecting from such a receiver ends the held send too, so connecting anew works at once
// and the new connection carries the next message.
TEST(PlayerChannel, DisconnectingEndsASendTheReceiverNeverAnswers)
{
    ipctest::PrivateRuntimeDir runtime;
    BindIpcLibrary(RELVANE_LIBRARY_PATH);
    {
        ipctest::FakeEndpoint endpoint("silent_receiver");
        RelvanePlayerChannel channel(ipcEntryPoints(), 300);
        ASSERT_EQ(channel.connect("silent_receiver"), PlayerChannel::ConnectResult::Connected);
        ASSERT_TRUE(endpoint.acceptClient());
        EXPECT_EQ(channel.send("held"), PlayerChannel::SendResult::Stalled);

        QElapsedTimer clock;
        clock.start();
        channel.disconnect();
        EXPECT_EQ(channel.connect("silent_receiver"), PlayerChannel::ConnectResult::Connected);
        EXPECT_LT(clock.elapsed(), 1000);
        std::thread answerer([&] {
            // The receiver probes of both connects wait in the backlog too and send nothing.
            for (int taken = 0; taken < 3 && endpoint.acceptClient(); ++taken) {
                if (const auto frame = endpoint.readFrame()) {
                    EXPECT_EQ(frame->bytes, "next");
                    endpoint.answer(1);
                    return;
                }
            }
            ADD_FAILURE() << "the message never came";
        });
        // The cut send may still be winding down for a moment.
        PlayerChannel::SendResult result = PlayerChannel::SendResult::Stalled;
        for (int i = 0; i < 20 && result == PlayerChannel::SendResult::Stalled; ++i) {
            result = channel.send("next");
            if (result == PlayerChannel::SendResult::Stalled)
                ::usleep(20000);
        }
        answerer.join();
        EXPECT_EQ(result, PlayerChannel::SendResult::Sent);
    }
    UnbindIpcLibrary();
}
