// The channel's building blocks: endpoint names, the frame codec, the folder checks, and a server
// that meets malformed input from a raw socket.
#include "ipc/channel/channelclient.h"
#include "ipc/channel/channelfolder.h"
#include "ipc/channel/channelname.h"
#include "ipc/channel/channelserver.h"
#include "ipc/channel/endpointlookup.h"
#include "ipc/channel/endpointname.h"
#include "ipc/channel/frame.h"
#include "ipc/channel/sha256.h"
#include "tests/ipc/ipctestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace ipc::channel;

namespace {

std::string hex(const std::array<std::uint8_t, 32> &digest)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (auto byte : digest) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

} // namespace

TEST(ChannelNames, EndpointKeysFoldCaseAndEscapeOtherBytes)
{
    EXPECT_EQ(endpointKey("Quarbeck_Corvana64_1"), "quarbeck_corvana64_1");
    EXPECT_EQ(endpointKey("A b/C@"), "a%20b%2fc%40");
    EXPECT_EQ(endpointKey("\xe4"), "%e4");
    EXPECT_EQ(endpointKey(""), "");
    // Only ASCII letters fold; other bytes keep their identity.
    EXPECT_NE(endpointKey("\xc4"), endpointKey("\xe4"));
    EXPECT_TRUE(sameServerId("Player-Out", "pLAYER-oUT"));
    EXPECT_FALSE(sameServerId("player", "player2"));
}

TEST(ChannelNames, LongIdsGetAFixedLengthHashedKeyThatFoldsCase)
{
    const std::string longId(200, 'X');
    const std::string key = endpointKey(longId);
    ASSERT_EQ(key.size(), 33u);
    EXPECT_EQ(key.front(), '+');
    EXPECT_EQ(key, endpointKey(std::string(200, 'x')));
    EXPECT_NE(key, endpointKey(std::string(199, 'x')));
    EXPECT_EQ(key.substr(1), hex(sha256(std::string(200, 'x'))).substr(0, 32));
}

TEST(ChannelNames, Sha256MatchesKnownDigests)
{
    EXPECT_EQ(hex(sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hex(sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the padding spills into a second block.
    EXPECT_EQ(hex(sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(ChannelNames, EndpointFileNamesRoundTripAndRejectOthers)
{
    const auto parsed = parseEndpointFileName(endpointFileName("a%40b", 1234, 7));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->key, "a%40b");
    EXPECT_EQ(parsed->pid, 1234);
    EXPECT_EQ(parsed->serial, 7u);
    for (const char *other : {".1234.7", "@1.2", "name", "name@12", "name@x.1", "name@1.2x", "name@1."})
        EXPECT_FALSE(parseEndpointFileName(other)) << other;
}

TEST(ChannelFrames, DecoderReassemblesFramesSplitAnywhere)
{
    std::string stream;
    for (const auto &[kind, text] : {std::pair {1, std::string("hello")}, {2, "-5"}, {1, ""}, {77, "x"}}) {
        const auto header = encodeFrameHeader(kind, std::uint32_t(text.size()));
        stream.append(header.data(), header.size());
        stream += text;
    }
    for (std::size_t chunk : {std::size_t(1), std::size_t(5), stream.size()}) {
        FrameDecoder decoder;
        std::vector<ChannelMessage> frames;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            decoder.append(stream.data() + at, std::min(chunk, stream.size() - at));
            ChannelMessage message;
            while (decoder.next(message) == FrameDecoder::Status::Frame)
                frames.push_back(message);
        }
        ASSERT_EQ(frames.size(), 4u) << "chunk " << chunk;
        EXPECT_EQ(frames[0].bytes, "hello");
        EXPECT_EQ(frames[1].kind, 2);
        EXPECT_EQ(frames[1].bytes, "-5");
        EXPECT_EQ(frames[2].bytes, "");
        EXPECT_EQ(frames[3].kind, 77);
    }
}

TEST(ChannelFrames, DecoderRejectsForeignAndOversizedFrames)
{
    FrameDecoder foreign;
    foreign.append("GET / HTTP/1.1\r\n", 16);
    ChannelMessage message;
    EXPECT_EQ(foreign.next(message), FrameDecoder::Status::Invalid);

    FrameDecoder oversized;
    const auto header = encodeFrameHeader(1, kMaxFrameBytes + 1);
    oversized.append(header.data(), header.size());
    EXPECT_EQ(oversized.next(message), FrameDecoder::Status::TooLarge);
}

TEST(ChannelFrames, IntegerTextIsStrictDecimal)
{
    EXPECT_EQ(int32MessageText(INT32_MIN), "-2147483648");
    EXPECT_EQ(int32MessageText(INT32_MAX), "2147483647");
    EXPECT_EQ(int32MessageText(0), "0");

    const std::pair<const char *, std::optional<std::int32_t>> cases[] = {
        {"0", 0}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX}, {"+12", 12}, {"007", 7},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt}, {"+", std::nullopt}, {"+-1", std::nullopt}, {"--1", std::nullopt},
        {" 1", std::nullopt}, {"1 ", std::nullopt}, {"12x", std::nullopt}, {"abc", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(parseInt32MessageText(text), expected) << '"' << text << '"';
}

TEST(ChannelFolder, IsCreatedPrivateAndRefusedWhenNotPrivate)
{
    ipctest::PrivateRuntimeDir runtime;
    const std::string expected = runtime.path() + '/' + kChannelFolderName;
    EXPECT_FALSE(channelFolder(FolderUse::Lookup)) << "a lookup must not create the folder";
    ASSERT_EQ(channelFolder(FolderUse::Create), expected);
    struct stat st {};
    ASSERT_EQ(::lstat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ::chmod(expected.c_str(), 0750);
    EXPECT_FALSE(channelFolder(FolderUse::Create));
    EXPECT_FALSE(channelFolder(FolderUse::Lookup));
    ChannelServer server;
    EXPECT_FALSE(server.start("anything"));

    // A link to a private folder is refused as well: its target could be anyone's.
    ::rmdir(expected.c_str());
    const std::string target = runtime.path() + "/elsewhere";
    ::mkdir(target.c_str(), 0700);
    ASSERT_EQ(::symlink(target.c_str(), expected.c_str()), 0);
    EXPECT_FALSE(channelFolder(FolderUse::Create));
}

TEST(ChannelServer, ServesEveryIdUnderARuntimeFolderOfAnyLength)
{
    // Ids of 46 to 48 bytes and folders of 42 bytes and more once made the socket path too long.
    const std::string escaped(16, '/'); // 48 bytes of key
    for (std::size_t folderLength : {0, 42, 90, 300}) {
        ipctest::PrivateRuntimeDir runtime;
        if (folderLength > 0) {
            // In parts of at most 100 bytes, as file names are limited too.
            std::string deep = runtime.path();
            for (std::size_t left = folderLength; left > 0; left -= std::min<std::size_t>(left, 100)) {
                deep += '/' + std::string(std::min<std::size_t>(left, 100), 'd');
                ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
            }
            ::setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
        }
        for (const std::string &id : {std::string("a"), std::string(46, 'i'), std::string(47, 'i'),
                                      std::string(48, 'i'), std::string(49, 'i'), std::string(300, 'i'), escaped}) {
            const std::string where = "folder " + std::to_string(folderLength) + ", id of " + std::to_string(id.size());
            ChannelServer server;
            ASSERT_TRUE(server.start(id)) << where;
            EXPECT_TRUE(serverRunning(id)) << where;
            ChannelClient client;
            ASSERT_TRUE(client.connect(id)) << where;
            EXPECT_EQ(ipctest::sendWhileServing(server, client, "hello"), ChannelClient::SendResult::Delivered) << where;
            const auto message = server.takeMessage();
            ASSERT_TRUE(message) << where;
            EXPECT_EQ(message->bytes, "hello");
        }
    }
}

// Whatever the id, a server that says it started can be found; an id that cannot name an
// endpoint is refused at the start instead.
TEST(ChannelServer, AStartedServerIsAlwaysFoundUnderItsId)
{
    ipctest::PrivateRuntimeDir runtime;
    const std::vector<std::string> ids = {"", ".", "..", ".hidden", "a/b", "@", "x@1.2", "%2e", std::string(60, '.')};
    for (const std::string &id : ids) {
        SCOPED_TRACE("id \"" + id + "\"");
        ChannelServer server;
        const bool started = server.start(id);
        EXPECT_EQ(started, !id.empty());
        EXPECT_EQ(serverRunning(id), started);
    }
}

TEST(ChannelServer, PipelinedFramesAreAllDeliveredAndAnswered)
{
    ipctest::PrivateRuntimeDir runtime;
    ChannelServer server;
    ASSERT_TRUE(server.start("pipelined"));
    UniqueFd raw = ipctest::connectRaw("pipelined");
    ASSERT_TRUE(raw.isValid());

    // Written in one go by a peer that reads no answer before it has sent everything: the
    // answers must wait for it, not make the server hang up.
    constexpr int kFrames = 20000;
    std::string stream;
    for (int i = 0; i < kFrames; ++i) {
        const std::string text = std::to_string(i);
        const auto header = encodeFrameHeader(1, std::uint32_t(text.size()));
        stream.append(header.data(), header.size());
        stream += text;
    }
    std::thread writer([&] { ipctest::sendAll(raw.get(), stream); });

    int delivered = 0;
    std::string answers;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((delivered < kFrames || answers.size() < std::size_t(kFrames)) && std::chrono::steady_clock::now() < deadline) {
        server.service(10);
        while (const auto message = server.takeMessage()) {
            EXPECT_EQ(message->bytes, std::to_string(delivered));
            ++delivered;
        }
        // The peer takes its answers only now and then.
        char buffer[512];
        const ssize_t got = ::recv(raw.get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (got == 0)
            break;
        if (got > 0)
            answers.append(buffer, std::size_t(got));
    }
    writer.join();
    EXPECT_EQ(delivered, kFrames);
    EXPECT_EQ(answers.size(), std::size_t(kFrames));
    EXPECT_EQ(std::count(answers.begin(), answers.end(), kAnswerQueued), kFrames) << "every answer says queued";
    EXPECT_FALSE(server.takeFailure());
}

TEST(ChannelServer, SilentPeersAreCappedAndMakeRoomForSenders)
{
    ipctest::PrivateRuntimeDir runtime;
    ChannelServer::Limits limits;
    limits.maxConnections = 4;
    limits.silentGraceMs = 200;
    ChannelServer server(limits);
    ASSERT_TRUE(server.start("crowded"));

    std::vector<UniqueFd> silent;
    for (int i = 0; i < 20; ++i) {
        silent.push_back(ipctest::connectRaw("crowded"));
        ASSERT_TRUE(silent.back().isValid());
    }
    for (int round = 0; round < 20; ++round)
        server.service(5);
    EXPECT_EQ(server.connectionCount(), limits.maxConnections);

    // A sender behind them gets through once the silent ones have used up their grace.
    ChannelClient client;
    ASSERT_TRUE(client.connect("crowded"));
    EXPECT_EQ(ipctest::sendWhileServing(server, client, "through"), ChannelClient::SendResult::Delivered);
    EXPECT_LE(server.connectionCount(), limits.maxConnections);
    const auto message = server.takeMessage();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->bytes, "through");
}

// More clients than the server serves at once, each sending now and then: the ones whose quiet
// connection made room for others are connected again by their next send and lose nothing.
TEST(ChannelServer, QuietClientsCutOffToMakeRoomStillDeliverTheirNextMessages)
{
    ipctest::PrivateRuntimeDir runtime;
    ChannelServer::Limits limits;
    limits.silentGraceMs = 200;
    ChannelServer server(limits);
    ASSERT_TRUE(server.start("crowd"));
    std::atomic<bool> serving {true};
    std::mutex receivedMutex;
    std::multiset<std::string> received;
    std::thread serviceThread([&] {
        while (serving) {
            server.service(10);
            std::lock_guard lock(receivedMutex);
            while (auto message = server.takeMessage())
                received.insert(message->bytes);
        }
    });

    constexpr int kClients = 100;
    std::vector<ChannelClient> clients(kClients);
    for (ChannelClient &client : clients)
        ASSERT_TRUE(client.connect("crowd"));
    std::multiset<std::string> sent;
    for (int round = 0; round < 3; ++round) {
        std::vector<ChannelClient::SendResult> results(kClients, ChannelClient::SendResult::Broken);
        std::vector<std::thread> senders;
        for (int i = 0; i < kClients; ++i) {
            const std::string text = std::to_string(round) + ':' + std::to_string(i);
            sent.insert(text);
            senders.emplace_back([&, i, text] { results[std::size_t(i)] = clients[std::size_t(i)].send(1, text); });
        }
        for (std::thread &sender : senders)
            sender.join();
        for (int i = 0; i < kClients; ++i)
            EXPECT_EQ(results[std::size_t(i)], ChannelClient::SendResult::Delivered)
                << "round " << round << ", client " << i;
        // Quiet for longer than the grace: anyone may now be cut off to make room.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * limits.silentGraceMs));
    }
    serving = false;
    serviceThread.join();
    EXPECT_LE(server.connectionCount(), limits.maxConnections);
    EXPECT_EQ(received, sent) << "each message arrived exactly once";
}

// Peers that announce large frames and stop half-way: what the server holds stays within its
// budget, the frames that do not fit are refused at their header, the stalled peers are dropped
// after the stall time, and a finished large frame gives its room back.
TEST(ChannelServer, BufferedBytesStayBoundedAndStalledPeersAreDropped)
{
    ipctest::PrivateRuntimeDir runtime;
    ChannelServer::Limits limits;
    limits.maxFrameBytes = 1u << 20;
    limits.maxBufferedBytes = (5u << 20) / 2;
    limits.stallMs = 300;
    ChannelServer server(limits);
    ASSERT_TRUE(server.start("budget"));

    const auto header = encodeFrameHeader(1, limits.maxFrameBytes);
    const std::string part(900u << 10, 's');
    constexpr int kPeers = 6;
    std::vector<UniqueFd> peers;
    std::vector<std::thread> writers;
    for (int i = 0; i < kPeers; ++i) {
        peers.push_back(ipctest::connectRaw("budget"));
        ASSERT_TRUE(peers.back().isValid());
        writers.emplace_back([&, fd = peers.back().get()] {
            if (ipctest::sendAll(fd, std::string(header.data(), header.size())))
                ipctest::sendAll(fd, part);
        });
    }
    std::size_t mostHeld = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < until) {
        server.service(5);
        mostHeld = std::max(mostHeld, server.bufferedBytes());
    }
    for (std::thread &writer : writers)
        writer.join();
    EXPECT_LE(mostHeld, limits.maxBufferedBytes + kPeers * (64u << 10));
    EXPECT_GE(mostHeld, 2 * part.size()) << "two frames fit and are read";
    int refused = 0;
    for (const UniqueFd &peer : peers) {
        char answer = 42;
        if (::recv(peer.get(), &answer, 1, MSG_DONTWAIT) == 1) {
            EXPECT_EQ(answer, kAnswerRefused);
            ++refused;
        }
    }
    EXPECT_EQ(refused, kPeers - 2);
    EXPECT_TRUE(server.takeFailure());

    // The two that fit stall: dropped once the stall time is up, with what they held.
    for (int round = 0; round < 100 && server.connectionCount() > 0; ++round)
        server.service(20);
    EXPECT_EQ(server.connectionCount(), 0u);
    EXPECT_EQ(server.bufferedBytes(), 0u);

    ChannelClient client;
    ASSERT_TRUE(client.connect("budget"));
    const std::string whole(limits.maxFrameBytes, 'w');
    std::thread sender([&] { EXPECT_EQ(client.send(1, whole), ChannelClient::SendResult::Delivered); });
    while (!server.hasMessages())
        server.service(20);
    sender.join();
    EXPECT_EQ(server.takeMessage()->bytes, whole);
    EXPECT_LT(server.bufferedBytes(), 128u << 10) << "the room of a finished frame is given back";
}

TEST(ChannelServer, ListenerRestsWhileAcceptRunsOutOfDescriptors)
{
    ipctest::PrivateRuntimeDir runtime;
    ChannelServer::Limits limits;
    limits.acceptRetryMs = 100;
    ChannelServer server(limits);
    ASSERT_TRUE(server.start("starved"));
    UniqueFd waiting = ipctest::connectRaw("starved");
    ASSERT_TRUE(waiting.isValid());

    int wakeUps = 0;
    {
        ipctest::DescriptorsUsedUp usedUp;
        ASSERT_TRUE(usedUp.active());
        // A listener that stays watched while accept fails wakes every wait at once.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < end) {
            server.service(50);
            ++wakeUps;
        }
        EXPECT_EQ(server.connectionCount(), 0u);
    }
    EXPECT_LE(wakeUps, 50);

    // With descriptors free again, the waiting peer is taken at the next retry.
    for (int round = 0; round < 20 && server.connectionCount() == 0; ++round)
        server.service(50);
    EXPECT_EQ(server.connectionCount(), 1u);
}

TEST(ChannelServer, RefusesMalformedFramesAndRecordsTheFailure)
{
    ipctest::PrivateRuntimeDir runtime;
    ChannelServer server;
    ASSERT_TRUE(server.start("raw"));
    const auto paths = ipctest::endpointPaths("raw");
    ASSERT_EQ(paths.size(), 1u);

    for (bool oversized : {false, true}) {
        UniqueFd raw(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address {};
        makeSocketAddress(paths[0], address);
        ASSERT_EQ(::connect(raw.get(), reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        const auto header = oversized ? encodeFrameHeader(1, kMaxFrameBytes + 1)
                                      : std::array<char, kFrameHeaderSize> {'B', 'A', 'D', '!'};
        ASSERT_EQ(::send(raw.get(), header.data(), header.size(), MSG_NOSIGNAL), ssize_t(header.size()));

        // The first service accepts, the next reads; bounded so a server that never answers fails.
        for (int round = 0; round < 10 && !server.takeFailure(); ++round)
            server.service(-1);
        char answer = 42;
        EXPECT_EQ(::recv(raw.get(), &answer, 1, 0), 1);
        EXPECT_EQ(answer, kAnswerRefused);
        EXPECT_EQ(::recv(raw.get(), &answer, 1, 0), 0) << "the connection is closed after a refusal";
        EXPECT_FALSE(server.hasMessages());
    }
}
