// relvane's C interface between two real processes: the test is the client, the receiver fixture
// the polling server.
#include "ipc/channel/channelclient.h"
#include "ipc/channel/endpointname.h"
#include "ipc/relvane.h"
#include "tests/ipc/ipctestsupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using ipc::channel::ChannelClient;
using ipctest::ReceiverOptions;

namespace {

class Client
{
public:
    Client() { EXPECT_EQ(sIpcCreateClient(&m_handle), 0); }
    ~Client() { sIpcFreeClient(m_handle); }
    uint64_t handle() const { return m_handle; }
    int32_t start(const char *id) { return sIpcStartClient(m_handle, id); }
    int32_t send(const char *text) { return sIpcSendStringMsg(m_handle, text); }
    int32_t send(int32_t value) { return sIpcSendInt32Msg(m_handle, value); }
    int32_t running() { return sIpcServerRunning(m_handle); }

private:
    uint64_t m_handle = 0;
};

class Relvane : public ::testing::Test
{
protected:
    std::string recordFile(const std::string &name = "record.txt") { return runtime.path() + '/' + name; }

    std::unique_ptr<ipctest::PeerProcess> receiver(const std::string &id, const ReceiverOptions &options = {},
                                                   const std::string &record = "record.txt")
    {
        return ipctest::startReceiver(id, recordFile(record), options);
    }

    ipctest::PrivateRuntimeDir runtime;
};

} // namespace

TEST_F(Relvane, TextAndIntegerMessagesArriveInOrderAcrossProcesses)
{
    auto peer = receiver("Player.Out");
    Client client;
    ASSERT_EQ(client.start("pLAYER.oUT"), 0) << "ids match without regard to letter case";
    EXPECT_EQ(client.running(), 1);

    const char withNul[] = "ab\0cd";
    const std::string large(300000, 'L'); // larger than one socket read
    EXPECT_EQ(client.send("hello"), 0);
    EXPECT_EQ(client.send(""), 0);
    EXPECT_EQ(client.send(INT32_MIN), 0);
    EXPECT_EQ(client.send(INT32_MAX), 0);
    EXPECT_EQ(client.send(withNul), 0);
    EXPECT_EQ(client.send(large.c_str()), 0);

    const std::vector<std::string> expected = {"text hello", "text ", "int -2147483648", "int 2147483647",
                                               "text ab", "text " + large};
    for (const std::string &line : expected)
        EXPECT_EQ(peer->readLine(), line);
    EXPECT_EQ(peer->stop(), 0);
    std::string all;
    for (const std::string &line : expected)
        all += line + '\n';
    EXPECT_EQ(ipctest::readFile(recordFile()), all);
}

TEST_F(Relvane, ClientStartedBeforeItsServerConnectsWhenStartedAgain)
{
    Client client;
    EXPECT_EQ(client.start("late"), 0);
    EXPECT_EQ(client.send("early"), 2);
    EXPECT_EQ(client.running(), 0);

    auto peer = receiver("late");
    EXPECT_EQ(client.running(), 1);
    EXPECT_EQ(client.send("still unconnected"), 2);
    EXPECT_EQ(client.start("late"), 0);
    EXPECT_EQ(client.send("now"), 0);
    EXPECT_EQ(peer->readLine(), "text now");
}

TEST_F(Relvane, SendsFailOnceTheServerStopsEvenAfterARestart)
{
    auto first = receiver("restart");
    Client client;
    ASSERT_EQ(client.start("restart"), 0);
    ASSERT_EQ(client.send("one"), 0);
    EXPECT_EQ(first->readLine(), "text one");
    EXPECT_EQ(first->stop(), 0);
    EXPECT_EQ(client.send("to nobody"), 3);
    EXPECT_EQ(client.running(), 0);

    auto second = receiver("restart", {}, "second.txt");
    EXPECT_EQ(client.running(), 1);
    EXPECT_EQ(client.send("old connection"), 3) << "a broken connection must not report success";
    EXPECT_EQ(client.start("restart"), 0) << "a connected client keeps its connection";
    EXPECT_EQ(client.send("old connection"), 3);

    Client fresh;
    ASSERT_EQ(fresh.start("restart"), 0);
    EXPECT_EQ(fresh.send("two"), 0);
    EXPECT_EQ(second->readLine(), "text two");
}

TEST_F(Relvane, KilledServerIsNotRunningAndItsStaleEndpointIsRemoved)
{
    auto peer = receiver("killed");
    Client connected;
    ASSERT_EQ(connected.start("killed"), 0);
    ASSERT_EQ(ipctest::endpointPaths("killed").size(), 1u);

    peer->killHard();
    ASSERT_EQ(ipctest::endpointPaths("killed").size(), 1u) << "SIGKILL leaves the file behind";
    Client probe;
    EXPECT_EQ(probe.start("killed"), 0);
    EXPECT_EQ(probe.running(), 0);
    EXPECT_TRUE(ipctest::endpointPaths("killed").empty());
    EXPECT_EQ(connected.send("lost"), 3);
}

TEST_F(Relvane, SecondServerUnderOneIdStartsAndTheNewestIsReached)
{
    auto older = receiver("twin", {}, "older.txt");
    auto newer = receiver("TWIN", {}, "newer.txt");
    EXPECT_EQ(ipctest::endpointPaths("twin").size(), 2u);
    Client client;
    ASSERT_EQ(client.start("twin"), 0);
    EXPECT_EQ(client.send("which"), 0);
    EXPECT_EQ(newer->readLine(), "text which");
    EXPECT_EQ(newer->stop(), 0);
    EXPECT_EQ(older->stop(), 0);
    EXPECT_EQ(ipctest::readFile(runtime.path() + "/older.txt"), "");
}

TEST_F(Relvane, EmptyOrNullIdStandsForTheProgramNameWithoutExtension)
{
    // A copy under another name: the receiver then serves "peer.test".
    const std::string program = runtime.path() + "/peer.test.bin";
    ipctest::copyFile(ipctest::receiverProgram(), program);
    for (bool nullId : {false, true}) {
        SCOPED_TRACE(nullId ? "null id" : "empty id");
        ReceiverOptions options;
        options.program = program;
        options.nullId = nullId;
        auto peer = receiver("", options);
        Client client;
        ASSERT_EQ(client.start("PEER.TEST"), 0);
        EXPECT_EQ(client.send("named"), 0);
        EXPECT_EQ(peer->readLine(), "text named");
        EXPECT_EQ(peer->stop(), 0);
    }

    // The same rule on the client side, inside this test program.
    uint64_t server = 0;
    ASSERT_EQ(sIpcCreateServer(&server), 0);
    ASSERT_EQ(sIpcStartServer(server, ""), 0);
    const std::string ownName = std::filesystem::read_symlink("/proc/self/exe").stem().string();
    for (const char *id : {static_cast<const char *>(nullptr), "", ownName.c_str()}) {
        Client client;
        EXPECT_EQ(client.start(id), 0);
        EXPECT_EQ(client.running(), 1) << (id ? id : "(null)");
    }
    EXPECT_EQ(sIpcFreeServer(server), 0);
}

// Ids that look like hidden files or paths are ids like any other: a start that says 0 can be
// reached, and its socket file lies in the channel folder itself.
TEST_F(Relvane, IdsThatLookLikeHiddenFilesOrPathsAreServedInsideTheChannelFolder)
{
    const std::string folder = runtime.path() + "/Quarbeck_IpcChannel";
    for (const char *id : {".hidden", "..x", ".", "..", "./", "a/b", "../escape", "/abs", "x/../../y", ".A/.b"}) {
        SCOPED_TRACE(id);
        auto peer = receiver(id);
        Client client;
        ASSERT_EQ(client.start(id), 0);
        EXPECT_EQ(client.running(), 1);
        EXPECT_EQ(client.send("found"), 0);
        EXPECT_EQ(peer->readLine(), "text found");

        std::vector<std::string> sockets;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(runtime.path()))
            if (entry.is_socket())
                sockets.push_back(entry.path().string());
        ASSERT_EQ(sockets.size(), 1u);
        EXPECT_EQ(std::filesystem::path(sockets[0]).parent_path().string(), folder);
        EXPECT_EQ(peer->stop(), 0);
    }
}

namespace {

// A figure of /proc/<pid>/status in KiB ("VmRSS", "VmHWM"); -1 when it cannot be read.
long statusKiB(pid_t pid, const std::string &field)
{
    std::istringstream status(ipctest::readFile("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

} // namespace

// Peers that announce the largest frame, send most of it and go silent: the server buffers a
// bounded amount whatever their number, and still takes small messages meanwhile.
TEST_F(Relvane, PeersThatStallInMidFrameCannotPinTheServersMemory)
{
    auto peer = receiver("pinned");
    const long before = statusKiB(peer->pid(), "VmRSS");
    ASSERT_GT(before, 0);

    const auto header = ipc::channel::encodeFrameHeader(1, ipc::channel::kMaxFrameBytes);
    const std::string body(60u << 20, 'p');
    std::vector<ipc::channel::UniqueFd> stalled;
    std::vector<std::thread> writers;
    for (int i = 0; i < 8; ++i) {
        stalled.push_back(ipctest::connectRaw("pinned"));
        ASSERT_TRUE(stalled.back().isValid());
        writers.emplace_back([&, fd = stalled.back().get()] {
            // A refused peer is hung up on before it has written everything.
            if (ipctest::sendAll(fd, std::string(header.data(), header.size())))
                ipctest::sendAll(fd, body);
        });
    }
    for (std::thread &writer : writers)
        writer.join();

    Client client;
    ASSERT_EQ(client.start("pinned"), 0);
    EXPECT_EQ(client.send("small"), 0) << "a small message still gets through";
    for (auto line = peer->readLine(); line && *line != "text small"; line = peer->readLine())
        EXPECT_EQ(*line, "result 2") << "refused frames are reported by the next poll";
    const long peak = statusKiB(peer->pid(), "VmHWM");
    EXPECT_LT(peak - before, 160L * 1024) << "grew from " << before << " KiB to a peak of " << peak << " KiB";
}

namespace {

struct PollCase
{
    const char *name;
    ReceiverOptions options;
    std::vector<std::pair<std::int32_t, std::string>> sent; // kind and bytes, over the raw channel
    std::vector<std::string> recorded;
};

} // namespace

TEST_F(Relvane, PollOutcomesForEachKindAndMissingCallbacks)
{
    ReceiverOptions ext, noText, noInt, extNoText;
    ext.ext = true;
    noText.noText = true;
    noInt.noInt = true;
    extNoText.ext = extNoText.noText = true;
    // Every case ends with a text, so a message that left no record is known to be gone.
    const PollCase cases[] = {
        {"kind 2 that is no number is lost with 1", {}, {{2, "12x"}, {2, "abc"}, {1, "after"}},
         {"result 1", "result 1", "text after"}},
        {"other kinds are dropped with 0", {}, {{99, "x"}, {0, ""}, {1, "after"}}, {"text after"}},
        {"without text callback a text is lost with 3", noText, {{1, "lost"}, {2, "7"}, {1, "x"}},
         {"result 3", "int 7", "result 3"}},
        {"without integer callback an integer is lost with 3", noInt, {{2, "7"}, {1, "after"}},
         {"result 3", "text after"}},
        {"the extended poll drops every other kind with 0", ext, {{2, "5"}, {2, "abc"}, {99, "x"}, {1, "after"}},
         {"text after"}},
        {"the extended poll without callback loses texts with 3", extNoText, {{1, "a"}, {2, "5"}, {1, "b"}},
         {"result 3", "result 3"}},
    };
    for (const PollCase &test : cases) {
        SCOPED_TRACE(test.name);
        auto peer = receiver("kinds", test.options);
        ChannelClient client;
        ASSERT_TRUE(client.connect("kinds"));
        for (const auto &[kind, bytes] : test.sent)
            EXPECT_EQ(client.send(kind, bytes), ChannelClient::SendResult::Delivered);
        for (const std::string &line : test.recorded)
            EXPECT_EQ(peer->readLine(), line);
        EXPECT_EQ(peer->stop(), 0);
        std::string all;
        for (const std::string &line : test.recorded)
            all += line + '\n';
        EXPECT_EQ(ipctest::readFile(recordFile()), all) << "nothing else was recorded";
    }
}

TEST_F(Relvane, HandlesThatAreNotLiveGiveOne)
{
    uint64_t server = 0, freedServer = 0, client = 0, freedClient = 0;
    ASSERT_EQ(sIpcCreateServer(&server), 0);
    ASSERT_EQ(sIpcCreateServer(&freedServer), 0);
    ASSERT_EQ(sIpcCreateClient(&client), 0);
    ASSERT_EQ(sIpcCreateClient(&freedClient), 0);
    EXPECT_NE(server, 0u);
    EXPECT_NE(server, client);
    ASSERT_EQ(sIpcFreeServer(freedServer), 0);
    ASSERT_EQ(sIpcFreeClient(freedClient), 0);

    auto onText = [](const char *) {};
    auto onMessage = [](uint64_t, const char *) {};
    // Unknown values, freed handles and handles of the other kind.
    const std::vector<uint64_t> badServers = {0, 0xdeadbeef, freedServer, client};
    const std::vector<uint64_t> badClients = {0, 0xdeadbeef, freedClient, server};
    for (uint64_t bad : badServers) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(sIpcStartServer(bad, "x"), 1);
        EXPECT_EQ(sIpcExecOnMsg(bad, 0, 0, onText, nullptr), 1);
        EXPECT_EQ(sIpcExecOnMsgExt(bad, 0, 0, onMessage), 1);
        EXPECT_EQ(sIpcFreeServer(bad), 1);
    }
    for (uint64_t bad : badClients) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(sIpcStartClient(bad, "x"), 1);
        EXPECT_EQ(sIpcSendStringMsg(bad, "x"), 1);
        EXPECT_EQ(sIpcSendInt32Msg(bad, 1), 1);
        EXPECT_EQ(sIpcServerRunning(bad), 0);
        EXPECT_EQ(sIpcFreeClient(bad), 1);
    }
    EXPECT_EQ(sIpcCreateServer(nullptr), 1);
    EXPECT_EQ(sIpcCreateClient(nullptr), 1);
    EXPECT_EQ(sIpcFreeServer(server), 0);
    EXPECT_EQ(sIpcFreeClient(client), 0);
}

TEST_F(Relvane, ServerLifecycleRules)
{
    uint64_t server = 0;
    ASSERT_EQ(sIpcCreateServer(&server), 0);
    EXPECT_EQ(sIpcExecOnMsg(server, 0, 0, nullptr, nullptr), 2) << "not started";
    ASSERT_EQ(sIpcStartServer(server, "life"), 0);
    EXPECT_EQ(sIpcStartServer(server, "life"), 2);
    EXPECT_EQ(sIpcStartServer(server, "other"), 2);
    EXPECT_EQ(sIpcExecOnMsg(server, 0, 0, nullptr, nullptr), 0) << "timeout 0 and nothing waiting";
    EXPECT_EQ(sIpcExecOnMsgExt(server, 0, 1, nullptr), 0);
    EXPECT_EQ(sIpcFreeServer(server), 0);
    EXPECT_TRUE(ipctest::endpointPaths("life").empty());

    uint64_t neverStarted = 0;
    ASSERT_EQ(sIpcCreateServer(&neverStarted), 0);
    EXPECT_EQ(sIpcFreeServer(neverStarted), 0);

    // A channel folder that others could enter is refused.
    ASSERT_EQ(sIpcCreateServer(&server), 0);
    const std::string folder = runtime.path() + "/Quarbeck_IpcChannel";
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(sIpcStartServer(server, "open"), 2);
    EXPECT_EQ(sIpcFreeServer(server), 0);
}

TEST_F(Relvane, ConnectedClientRefusesAnotherIdButKeepsItsOwn)
{
    auto peer = receiver("first");
    Client client;
    ASSERT_EQ(client.start("first"), 0);
    EXPECT_EQ(client.start("second"), 2);
    EXPECT_EQ(client.start("FIRST"), 0);
    EXPECT_EQ(client.send("kept"), 0);
    EXPECT_EQ(peer->readLine(), "text kept");
}

TEST_F(Relvane, SendWaitsForTheServersAnswerAndEvaluatesIt)
{
    ipctest::FakeEndpoint endpoint("answer");
    Client client;
    // Connecting needs no accept: the connection waits in the backlog.
    ASSERT_EQ(client.start("answer"), 0);
    ASSERT_TRUE(endpoint.acceptClient());

    for (char answer : {char(1), char(0)}) {
        std::atomic<bool> returned {false};
        int32_t result = -1;
        std::thread sender([&] {
            result = client.send(INT32_MIN);
            returned = true;
        });
        const auto frame = endpoint.readFrame();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->kind, 2);
        EXPECT_EQ(frame->bytes, "-2147483648");
        EXPECT_EQ(frame->bytes.size(), 11u);
        EXPECT_FALSE(returned) << "the send returned before the server answered";
        endpoint.answer(answer);
        sender.join();
        EXPECT_EQ(result, answer == 1 ? 0 : 3);
    }
}

TEST_F(Relvane, ExportsExactlyItsThirteenNamesAndItsVersion)
{
    const std::vector<std::string> expected = {
        "sIpcCreateClient", "sIpcCreateServer", "sIpcExecOnMsg",     "sIpcExecOnMsgExt", "sIpcFreeClient",
        "sIpcFreeServer",   "sIpcLibVersion",   "sIpcSendInt32Msg",  "sIpcSendStringMsg", "sIpcServerAdmin",
        "sIpcServerRunning", "sIpcStartClient", "sIpcStartServer"};
    EXPECT_EQ(ipctest::definedDynamicSymbols(RELVANE_LIBRARY_PATH), expected);

    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    sIpcLibVersion(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, SUITE_VERSION);
    sIpcLibVersion(buffer, 4);
    EXPECT_STREQ(buffer, std::string(SUITE_VERSION).substr(0, 3).c_str());
    sIpcLibVersion(buffer, 1);
    EXPECT_STREQ(buffer, "");
    buffer[0] = 'x';
    sIpcLibVersion(buffer, 0);
    sIpcLibVersion(nullptr, 10);
    EXPECT_EQ(buffer[0], 'x');

    EXPECT_EQ(sIpcServerAdmin(), ::geteuid() == 0 ? 1 : 0);
}

namespace {

struct ForeignSender
{
    std::string endpoint;
};

// Child side: sends one frame as another user; 0 when the server hung up without an answer.
int sendAsForeigner(void *context)
{
    const auto &sender = *static_cast<ForeignSender *>(context);
    ipc::channel::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address {};
    ipc::channel::makeSocketAddress(sender.endpoint, address);
    if (::connect(socket.get(), reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return 2;
    const std::string text = "intruder";
    const auto header = ipc::channel::encodeFrameHeader(1, std::uint32_t(text.size()));
    ::send(socket.get(), header.data(), header.size(), MSG_NOSIGNAL);
    ::send(socket.get(), text.data(), text.size(), MSG_NOSIGNAL);
    // A hang-up with the frame unread shows as a reset; an answer byte would be a failure.
    char answer = 0;
    return ::recv(socket.get(), &answer, 1, 0) <= 0 ? 0 : 3;
}

struct ForeignServer
{
    std::string endpoint;
    int ready;   // written once listening
    int release; // the server ends when this closes
    int releaseWriter; // the parent's end, which the child must not hold open
};

int serveAsForeigner(void *context)
{
    const auto &server = *static_cast<ForeignServer *>(context);
    ::close(server.releaseWriter);
    ipc::channel::UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address {};
    ipc::channel::makeSocketAddress(server.endpoint, address);
    if (::bind(socket.get(), reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(socket.get(), 4) != 0)
        return 2;
    char byte = 'r';
    if (::write(server.ready, &byte, 1) != 1)
        return 3;
    while (::read(server.release, &byte, 1) > 0) {
    }
    ::unlink(server.endpoint.c_str());
    return 0;
}

} // namespace

TEST_F(Relvane, PeersOfAnotherUserAreRefusedBothWays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "no user 'nobody'";

    auto peer = receiver("guarded");
    const auto endpoints = ipctest::endpointPaths("guarded");
    ASSERT_EQ(endpoints.size(), 1u);
    ForeignSender sender {endpoints[0]};
    EXPECT_EQ(ipctest::waitForChild(ipctest::forkAsOtherUser(nobody->pw_uid, sendAsForeigner, &sender)), 0);
    Client client;
    ASSERT_EQ(client.start("guarded"), 0);
    EXPECT_EQ(client.send("owner"), 0);
    EXPECT_EQ(peer->readLine(), "text owner") << "the foreign message must not have arrived";

    // A server of another user in our folder is neither running nor stale to us.
    const std::string folder = runtime.path() + "/Quarbeck_IpcChannel";
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    ForeignServer server {folder + '/' + ipc::channel::endpointFileName("foreign", ::getpid(), 1), ready[1],
                          release[0], release[1]};
    const pid_t owner = ipctest::forkAsOtherUser(nobody->pw_uid, serveAsForeigner, &server);
    ::close(ready[1]);
    ::close(release[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    Client foreign;
    EXPECT_EQ(foreign.start("foreign"), 0);
    EXPECT_EQ(foreign.running(), 0);
    EXPECT_EQ(foreign.send("x"), 2);
    EXPECT_EQ(ipctest::endpointPaths("foreign").size(), 1u);
    ::close(release[1]);
    EXPECT_EQ(ipctest::waitForChild(owner), 0);
    ::close(ready[0]);
}
