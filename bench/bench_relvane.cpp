// Throughput of relvane: 100-byte text messages from a client to a polling server in another
// process, beside a plain Unix-socket ping-pong of the same size with a one-byte answer.
#include "ipc/relvane.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string kMessage(100, 'm');

void ignoreText(const char *) {}

// A child process that runs until this object ends.
class Child
{
public:
    template <typename Body>
    explicit Child(Body body)
    {
        m_pid = ::fork();
        if (m_pid == 0) {
            body();
            ::_exit(0);
        }
    }
    ~Child()
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }

private:
    pid_t m_pid = -1;
};

void waitForByte(int fd)
{
    char byte;
    if (::read(fd, &byte, 1) != 1)
        throw std::runtime_error("peer did not start");
}

class RelvanePeer
{
public:
    RelvanePeer()
    {
        char folder[] = "/tmp/relvane-bench-XXXXXX";
        if (!::mkdtemp(folder))
            throw std::runtime_error("mkdtemp failed");
        m_folder = folder;
        ::setenv("XDG_RUNTIME_DIR", folder, 1);
        int ready[2];
        if (::pipe(ready) != 0)
            throw std::runtime_error("pipe failed");
        m_server = new Child([&] {
            uint64_t server = 0;
            if (sIpcCreateServer(&server) != 0 || sIpcStartServer(server, "bench") != 0)
                ::_exit(1);
            char byte = 'r';
            (void)!::write(ready[1], &byte, 1);
            for (;;)
                sIpcExecOnMsg(server, -1, 0, ignoreText, nullptr);
        });
        waitForByte(ready[0]);
        ::close(ready[0]);
        ::close(ready[1]);
        if (sIpcCreateClient(&m_client) != 0 || sIpcStartClient(m_client, "bench") != 0
            || sIpcSendStringMsg(m_client, "warm-up") != 0)
            throw std::runtime_error("cannot reach the relvane peer");
    }
    ~RelvanePeer()
    {
        sIpcFreeClient(m_client);
        delete m_server;
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    bool send() { return sIpcSendStringMsg(m_client, kMessage.c_str()) == 0; }

private:
    std::string m_folder;
    Child *m_server = nullptr;
    uint64_t m_client = 0;
};

class PlainPeer
{
public:
    PlainPeer()
    {
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
            throw std::runtime_error("socketpair failed");
        m_echo = new Child([&] {
            ::close(pair[0]);
            char buffer[100];
            const char answer = 1;
            while (::recv(pair[1], buffer, sizeof buffer, MSG_WAITALL) == ssize_t(sizeof buffer))
                if (::send(pair[1], &answer, 1, MSG_NOSIGNAL) != 1)
                    break;
        });
        ::close(pair[1]);
        m_socket = pair[0];
    }
    ~PlainPeer()
    {
        ::close(m_socket);
        delete m_echo;
    }
    bool send()
    {
        char answer = 0;
        return ::send(m_socket, kMessage.data(), kMessage.size(), MSG_NOSIGNAL) == ssize_t(kMessage.size())
            && ::recv(m_socket, &answer, 1, 0) == 1;
    }

private:
    Child *m_echo = nullptr;
    int m_socket = -1;
};

RelvanePeer &relvanePeer()
{
    static RelvanePeer peer;
    return peer;
}

PlainPeer &plainPeer()
{
    static PlainPeer peer;
    return peer;
}

template <typename Peer>
void runMessages(benchmark::State &state, Peer &peer)
{
    for (auto _ : state)
        if (!peer.send()) {
            state.SkipWithError("send failed");
            break;
        }
    state.SetItemsProcessed(state.iterations());
}

void BM_RelvaneTextMessage(benchmark::State &state) { runMessages(state, relvanePeer()); }
void BM_PlainSocketPingPong(benchmark::State &state) { runMessages(state, plainPeer()); }

// Both paths in alternating rounds within one measurement, so machine noise hits them alike.
void BM_RelvaneVsPlain(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kRound = 2000;
    Clock::duration relvaneTime {}, plainTime {};
    std::int64_t messages = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < kRound; ++i)
            relvanePeer().send();
        const auto middle = Clock::now();
        for (int i = 0; i < kRound; ++i)
            plainPeer().send();
        relvaneTime += middle - start;
        plainTime += Clock::now() - middle;
        messages += kRound;
    }
    const double relvaneRate = messages / std::chrono::duration<double>(relvaneTime).count();
    const double plainRate = messages / std::chrono::duration<double>(plainTime).count();
    state.counters["relvane_msgs_per_s"] = relvaneRate;
    state.counters["plain_msgs_per_s"] = plainRate;
    state.counters["relvane_to_plain"] = relvaneRate / plainRate;
}

} // namespace

// Wall time: the work is shared with a peer process, which CPU time of this one would miss.
BENCHMARK(BM_RelvaneTextMessage)->UseRealTime();
BENCHMARK(BM_PlainSocketPingPong)->UseRealTime();
BENCHMARK(BM_RelvaneVsPlain)->Unit(benchmark::kMillisecond);
