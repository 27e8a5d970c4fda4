#include "ipc/channel/channelserver.h"

#include "ipc/channel/channelfolder.h"
#include "ipc/channel/endpointname.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/random.h>
#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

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

using Clock = std::chrono::steady_clock;

bool watch(int poller, int fd, std::uint32_t events)
{
    epoll_event event {};
    event.events = events;
    event.data.fd = fd;
    return ::epoll_ctl(poller, EPOLL_CTL_ADD, fd, &event) == 0;
}

bool rewatch(int poller, int fd, std::uint32_t events)
{
    epoll_event event {};
    event.events = events;
    event.data.fd = fd;
    return ::epoll_ctl(poller, EPOLL_CTL_MOD, fd, &event) == 0;
}

constexpr std::uint32_t kReadEvents = EPOLLIN | EPOLLRDHUP;
constexpr std::uint32_t kSendEvents = EPOLLOUT;

bool armTimer(int timer, int ms)
{
    itimerspec spec {};
    spec.it_value.tv_sec = ms / 1000;
    spec.it_value.tv_nsec = long(ms % 1000) * 1'000'000 + 1; // never all zero, which disarms
    return ::timerfd_settime(timer, 0, &spec, nullptr) == 0;
}

} // namespace

struct ChannelServer::Connection
{
    explicit Connection(std::uint32_t maxFrameBytes) : decoder(maxFrameBytes) {}

    UniqueFd socket;
    FrameDecoder decoder;
    // Room held in the server's budget for the frame being read.
    std::size_t reserved = 0;
    // Answers the peer has not taken yet, in order.
    std::string unsent;
    // Hang up once the answers are out: the peer is done sending, or its stream was refused.
    bool closing = false;
    // Last time the peer sent bytes or took answers.
    Clock::time_point lastHeard = Clock::now();
};

ChannelServer::ChannelServer(const Limits &limits) : m_limits(limits) {}

ChannelServer::~ChannelServer()
{
    stop();
}

bool ChannelServer::start(std::string_view serverId)
{
    // An empty id would make a file name no lookup takes for an endpoint.
    if (isStarted() || serverId.empty())
        return false;
    const auto folder = channelFolder(FolderUse::Create);
    if (!folder)
        return false;

    const pid_t pid = ::getpid();
    const std::uint64_t serial = nextSerial();
    const std::string finalPath = *folder + '/' + endpointFileName(endpointKey(serverId), pid, serial);
    const std::string tempPath = *folder + "/." + std::to_string(pid) + '.' + std::to_string(serial);
    SocketAddress tempAddress;
    if (!tempAddress.assign(tempPath))
        return false;

    UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    UniqueFd poller(::epoll_create1(EPOLL_CLOEXEC));
    UniqueFd timer(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
    UniqueFd stallTimer(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
    if (!listener.isValid() || !poller.isValid() || !timer.isValid() || !stallTimer.isValid()
        || !watch(poller.get(), timer.get(), EPOLLIN) || !watch(poller.get(), stallTimer.get(), EPOLLIN))
        return false;
    // Left behind by a dead process whose pid we now carry.
    ::unlink(tempPath.c_str());
    if (::bind(listener.get(), tempAddress.get(), tempAddress.size()) != 0)
        return false;
    // Bound under a hidden name and renamed only once listening: a lookup that finds the final
    // name and is refused may then safely take it for the leftover of a dead server.
    if (::listen(listener.get(), SOMAXCONN) != 0 || !watch(poller.get(), listener.get(), EPOLLIN)
        || ::renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, finalPath.c_str(), RENAME_NOREPLACE) != 0) {
        ::unlink(tempPath.c_str());
        return false;
    }
    m_listener = std::move(listener);
    m_poller = std::move(poller);
    m_timer = std::move(timer);
    m_stallTimer = std::move(stallTimer);
    m_listenerWatched = true;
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
    m_timer.reset();
    m_stallTimer.reset();
    m_stallTimerArmed = false;
    m_listenerWatched = false;
    m_queue.clear();
    m_queuedBytes = 0;
    m_reservedBytes = 0;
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
        if (fd == m_listener.get()) {
            acceptPending();
        } else if (fd == m_timer.get()) {
            std::uint64_t expirations = 0;
            [[maybe_unused]] const auto got = ::read(fd, &expirations, sizeof expirations);
            wakeListener();
        } else if (fd == m_stallTimer.get()) {
            std::uint64_t expirations = 0;
            [[maybe_unused]] const auto got = ::read(fd, &expirations, sizeof expirations);
            m_stallTimerArmed = false;
            dropStalled();
        } else if (m_connections.count(fd)) {
            serviceConnection(fd, events[i].events);
        }
    }
}

std::optional<ChannelMessage> ChannelServer::takeMessage()
{
    if (m_queue.empty())
        return std::nullopt;
    ChannelMessage message = std::move(m_queue.front());
    m_queue.pop_front();
    m_queuedBytes -= message.bytes.size();
    return message;
}

bool ChannelServer::takeFailure()
{
    const bool failed = m_failed;
    m_failed = false;
    return failed;
}

void ChannelServer::restListener(int ms)
{
    if (m_listenerWatched && ::epoll_ctl(m_poller.get(), EPOLL_CTL_DEL, m_listener.get(), nullptr) == 0)
        m_listenerWatched = false;
    armTimer(m_timer.get(), ms);
}

void ChannelServer::wakeListener()
{
    // Level-triggered: peers that queued up meanwhile are reported at the next wait.
    if (!m_listenerWatched && watch(m_poller.get(), m_listener.get(), EPOLLIN))
        m_listenerWatched = true;
}

bool ChannelServer::makeRoom()
{
    const auto silentLongest = std::min_element(m_connections.begin(), m_connections.end(), [](const auto &a, const auto &b) {
        return a.second->lastHeard < b.second->lastHeard;
    });
    const auto grace = std::chrono::milliseconds(m_limits.silentGraceMs);
    const auto silentFor = Clock::now() - silentLongest->second->lastHeard;
    if (silentFor >= grace) {
        drop(silentLongest->first);
        return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(grace - silentFor).count();
    restListener(int(std::max<std::int64_t>(left, 1)));
    return false;
}

void ChannelServer::acceptPending()
{
    for (;;) {
        if (m_connections.size() >= m_limits.maxConnections && !makeRoom())
            return;
        UniqueFd socket(::accept4(m_listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!socket.isValid()) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // Out of descriptors or memory, the peer stays in the backlog and the listener stays
            // readable: rest it, or the owner's loop would spin.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                restListener(m_limits.acceptRetryMs);
            return;
        }
        // Only processes of our own user may send; anyone else is dropped without an answer.
        if (!peerHasSameUid(socket.get()) || !watch(m_poller.get(), socket.get(), kReadEvents))
            continue;
        auto connection = std::make_unique<Connection>(m_limits.maxFrameBytes);
        const int fd = socket.get();
        connection->socket = std::move(socket);
        m_connections.emplace(fd, std::move(connection));
    }
}

void ChannelServer::serviceConnection(int fd, std::uint32_t events)
{
    Connection &connection = *m_connections.at(fd);
    if (!connection.unsent.empty()) {
        if (!flush(connection))
            return;
        if (connection.closing && connection.unsent.empty()) {
            drop(fd);
            return;
        }
        updateWatch(connection);
        return;
    }
    if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR))
        readFrom(connection);
}

void ChannelServer::readFrom(Connection &connection)
{
    const int fd = connection.socket.get();
    char buffer[64 * 1024];
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got <= 0) {
        drop(fd);
        return;
    }
    connection.lastHeard = Clock::now();
    connection.decoder.append(buffer, std::size_t(got));
    for (bool more = true; more;) {
        ChannelMessage message;
        switch (connection.decoder.next(message)) {
        case FrameDecoder::Status::NeedMore:
            more = false;
            if (connection.reserved == 0 && connection.decoder.announcedLength() && !reserveFrame(connection))
                refuse(connection);
            break;
        case FrameDecoder::Status::Frame:
            releaseFrame(connection);
            queue(connection, std::move(message));
            break;
        case FrameDecoder::Status::Invalid:
        case FrameDecoder::Status::TooLarge:
            refuse(connection);
            more = false;
            break;
        }
    }
    if (!connection.closing && connection.decoder.inFrame())
        watchForStalls();
    // The answers of one read go out together, as few packets as the peer's buffer allows.
    if (!flush(connection))
        return;
    if (connection.closing && connection.unsent.empty()) {
        drop(fd);
        return;
    }
    updateWatch(connection);
}

bool ChannelServer::reserveFrame(Connection &connection)
{
    const std::size_t needed = kFrameHeaderSize + *connection.decoder.announcedLength();
    if (m_reservedBytes + m_queuedBytes + needed > m_limits.maxBufferedBytes)
        return false;
    connection.reserved = needed;
    m_reservedBytes += needed;
    connection.decoder.reserveAnnounced();
    return true;
}

void ChannelServer::releaseFrame(Connection &connection)
{
    m_reservedBytes -= connection.reserved;
    connection.reserved = 0;
}

void ChannelServer::queue(Connection &connection, ChannelMessage &&message)
{
    // A frame that arrived whole in one read was never reserved: it must still fit.
    const std::size_t size = message.bytes.size();
    if (m_reservedBytes + m_queuedBytes + size > m_limits.maxBufferedBytes) {
        m_failed = true;
        connection.unsent += kAnswerRefused;
        return;
    }
    try {
        m_queue.push_back(std::move(message));
        m_queuedBytes += size;
        connection.unsent += kAnswerQueued;
    } catch (const std::bad_alloc &) {
        m_failed = true;
        connection.unsent += kAnswerRefused;
    }
}

void ChannelServer::refuse(Connection &connection)
{
    // The rest of the stream cannot be resynchronised: refuse, remember it for the next poll,
    // hang up once the answer is out.
    m_failed = true;
    connection.unsent += kAnswerRefused;
    connection.closing = true;
}

void ChannelServer::watchForStalls()
{
    if (!m_stallTimerArmed && armTimer(m_stallTimer.get(), m_limits.stallMs))
        m_stallTimerArmed = true;
}

void ChannelServer::dropStalled()
{
    const auto now = Clock::now();
    const auto stall = std::chrono::milliseconds(m_limits.stallMs);
    std::vector<int> stalled;
    auto nextDue = Clock::time_point::max();
    for (const auto &[fd, connection] : m_connections) {
        if (!connection->decoder.inFrame())
            continue;
        const auto due = connection->lastHeard + stall;
        if (due <= now)
            stalled.push_back(fd);
        else
            nextDue = std::min(nextDue, due);
    }
    for (int fd : stalled)
        drop(fd);
    if (nextDue != Clock::time_point::max()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextDue - now).count() + 1;
        m_stallTimerArmed = armTimer(m_stallTimer.get(), int(left));
    }
}

std::size_t ChannelServer::bufferedBytes() const
{
    std::size_t held = m_queuedBytes;
    for (const auto &entry : m_connections)
        held += entry.second->decoder.heldBytes();
    return held;
}

bool ChannelServer::flush(Connection &connection)
{
    while (!connection.unsent.empty()) {
        const ssize_t sent = ::send(connection.socket.get(), connection.unsent.data(), connection.unsent.size(),
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            connection.unsent.erase(0, std::size_t(sent));
            connection.lastHeard = Clock::now();
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        drop(connection.socket.get());
        return false;
    }
    return true;
}

void ChannelServer::updateWatch(Connection &connection)
{
    if (!rewatch(m_poller.get(), connection.socket.get(), connection.unsent.empty() ? kReadEvents : kSendEvents))
        drop(connection.socket.get());
}

void ChannelServer::drop(int fd)
{
    ::epoll_ctl(m_poller.get(), EPOLL_CTL_DEL, fd, nullptr);
    const auto it = m_connections.find(fd);
    if (it != m_connections.end()) {
        releaseFrame(*it->second);
        m_connections.erase(it);
    }
    // A descriptor came free: a resting listener may accept again.
    wakeListener();
}

} // namespace ipc::channel
