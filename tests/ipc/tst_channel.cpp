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
#include <chrono>
#include <climits>
#include <cstdlib>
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
