#include "ipc/channel/channelserver.h"

#include "ipc/channel/channelfolder.h"
#include "ipc/channel/endpointname.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/random.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ipc::channel {

namespace {

// Serials carry random high bits: a process may hold more than one copy of this code (a program
// and a library it loaded), and their endpoint names must still never meet.
std::uint64_t nextSerial()
{
    static const std::uint64_t prefix = [] {
        std::uint32_t bits = 0;
        if (::getrandom(&bits, sizeof bits, 0) != sizeof bits)
            bits = std::uint32_t(reinterpret_cast<std::uintptr_t>(&bits));
        return std::uint64_t(bits) << 32;
    }();
    static std::atomic<std::uint32_t> counter {1};
    return prefix | counter++;
}

bool watch(int poller, int fd)
{
    epoll_event event {};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = fd;
    return ::epoll_ctl(poller, EPOLL_CTL_ADD, fd, &event) == 0;
}

} // namespace

struct ChannelServer::Connection
{
    UniqueFd socket;
    FrameDecoder decoder;
};

ChannelServer::ChannelServer() = default;

ChannelServer::~ChannelServer()
{
    stop();
}

bool ChannelServer::start(std::string_view serverId)
{
    if (isStarted())
        return false;
    const auto folder = channelFolder(FolderUse::Create);
    if (!folder)
        return false;

    const pid_t pid = ::getpid();
    const std::uint64_t serial = nextSerial();
    const std::string finalPath = *folder + '/' + endpointFileName(endpointKey(serverId), pid, serial);
    const std::string tempPath = *folder + "/." + std::to_string(pid) + '.' + std::to_string(serial);
    sockaddr_un finalAddress {}, tempAddress {};
    if (!makeSocketAddress(finalPath, finalAddress) || !makeSocketAddress(tempPath, tempAddress))
        return false;

    UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    UniqueFd poller(::epoll_create1(EPOLL_CLOEXEC));
    if (!listener.isValid() || !poller.isValid())
        return false;
    // Left behind by a dead process whose pid we now carry.
    ::unlink(tempPath.c_str());
    if (::bind(listener.get(), reinterpret_cast<const sockaddr *>(&tempAddress), sizeof tempAddress) != 0)
        return false;
    // Bound under a hidden name and renamed only once listening: a lookup that finds the final
    // name and is refused may then safely take it for the leftover of a dead server.
    if (::listen(listener.get(), SOMAXCONN) != 0 || !watch(poller.get(), listener.get())
        || ::renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, finalPath.c_str(), RENAME_NOREPLACE) != 0) {
        ::unlink(tempPath.c_str());
        return false;
    }
    m_listener = std::move(listener);
    m_poller = std::move(poller);
    m_endpointPath = finalPath;
    return true;
}

void ChannelServer::stop()
{
    if (!isStarted())
        return;
    ::unlink(m_endpointPath.c_str());
    m_endpointPath.clear();
    m_connections.clear();
    m_listener.reset();
    m_poller.reset();
    m_queue.clear();
    m_failed = false;
}

void ChannelServer::service(int timeoutMs)
{
    if (!isStarted())
        return;
    epoll_event events[32];
    const int count = ::epoll_wait(m_poller.get(), events, 32, timeoutMs < 0 ? -1 : timeoutMs);
    for (int i = 0; i < count; ++i) {
        const int fd = events[i].data.fd;
        if (fd == m_listener.get())
            acceptPending();
        else if (m_connections.count(fd))
            readFrom(fd);
    }
}

std::optional<ChannelMessage> ChannelServer::takeMessage()
{
    if (m_queue.empty())
        return std::nullopt;
    ChannelMessage message = std::move(m_queue.front());
    m_queue.pop_front();
    return message;
}

bool ChannelServer::takeFailure()
{
    const bool failed = m_failed;
    m_failed = false;
    return failed;
}

void ChannelServer::acceptPending()
{
    for (;;) {
        UniqueFd socket(::accept4(m_listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!socket.isValid()) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        // Only processes of our own user may send; anyone else is dropped without an answer.
        if (!peerHasSameUid(socket.get()) || !watch(m_poller.get(), socket.get()))
            continue;
        auto connection = std::make_unique<Connection>();
        const int fd = socket.get();
        connection->socket = std::move(socket);
        m_connections.emplace(fd, std::move(connection));
    }
}

void ChannelServer::readFrom(int fd)
{
    Connection &connection = *m_connections.at(fd);
    char buffer[64 * 1024];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got <= 0) {
        drop(fd);
        return;
    }
    connection.decoder.append(buffer, std::size_t(got));
    for (;;) {
        ChannelMessage message;
        switch (connection.decoder.next(message)) {
        case FrameDecoder::Status::NeedMore:
            return;
        case FrameDecoder::Status::Frame:
            try {
                m_queue.push_back(std::move(message));
            } catch (const std::bad_alloc &) {
                m_failed = true;
                if (!answer(fd, kAnswerRefused))
                    return;
                break;
            }
            if (!answer(fd, kAnswerQueued))
                return;
            break;
        case FrameDecoder::Status::Invalid:
        case FrameDecoder::Status::TooLarge:
            // The stream cannot be resynchronised: refuse, remember it for the next poll, hang up.
            m_failed = true;
            answer(fd, kAnswerRefused);
            drop(fd);
            return;
        }
    }
}

void ChannelServer::drop(int fd)
{
    ::epoll_ctl(m_poller.get(), EPOLL_CTL_DEL, fd, nullptr);
    m_connections.erase(fd);
}

bool ChannelServer::answer(int fd, char answer)
{
    if (::send(fd, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1)
        return true;
    drop(fd);
    return false;
}

} // namespace ipc::channel
