#include "ipc/channel/channelclient.h"

#include "ipc/channel/endpointlookup.h"
#include "ipc/channel/frame.h"

#include <optional>

#include <cerrno>
#include <sys/socket.h>
#include <sys/uio.h>

namespace ipc::channel {

namespace {

bool sendAll(int fd, iovec *parts, int count)
{
    while (count > 0) {
        msghdr message {};
        message.msg_iov = parts;
        message.msg_iovlen = std::size_t(count);
        ssize_t sent = ::sendmsg(fd, &message, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        while (count > 0 && std::size_t(sent) >= parts->iov_len) {
            sent -= ssize_t(parts->iov_len);
            ++parts;
            --count;
        }
        if (count > 0) {
            parts->iov_base = static_cast<char *>(parts->iov_base) + sent;
            parts->iov_len -= std::size_t(sent);
        }
    }
    return true;
}

} // namespace

bool ChannelClient::connect(std::string_view serverId)
{
    auto connection = connectToServer(serverId);
    if (!connection || !replaceSocket(std::move(connection->socket)))
        return false;
    m_endpoint = std::move(connection->endpoint);
    return true;
}

void ChannelClient::disconnect()
{
    replaceSocket(UniqueFd());
    m_endpoint.clear();
}

bool ChannelClient::replaceSocket(UniqueFd socket)
{
    std::lock_guard lock(m_socketMutex);
    if (m_interrupted) {
        m_socket.reset();
        return false;
    }
    m_socket = std::move(socket);
    return true;
}

bool ChannelClient::interrupted()
{
    std::lock_guard lock(m_socketMutex);
    return m_interrupted;
}

void ChannelClient::interrupt()
{
    std::lock_guard lock(m_socketMutex);
    m_interrupted = true;
    // Wakes a send blocked in writing or in waiting for the answer; the number stays ours until
    // the sending thread closes it.
    if (m_socket.isValid())
        ::shutdown(m_socket.get(), SHUT_RDWR);
}

ChannelClient::Exchange ChannelClient::exchange(int fd, std::int32_t kind, std::string_view bytes, char &answer)
{
    auto header = encodeFrameHeader(kind, std::uint32_t(bytes.size()));
    iovec parts[2] = {{header.data(), header.size()},
                      {const_cast<char *>(bytes.data()), bytes.size()}};
    if (!sendAll(fd, parts, bytes.empty() ? 1 : 2))
        return Exchange::Lost;
    ssize_t got;
    do {
        got = ::recv(fd, &answer, 1, 0);
    } while (got < 0 && errno == EINTR);
    return got == 1 ? Exchange::Answered : Exchange::Lost;
}

ChannelClient::SendResult ChannelClient::send(std::int32_t kind, std::string_view bytes)
{
    if (!m_socket.isValid())
        return SendResult::Broken;
    if (bytes.size() > kMaxFrameBytes)
        return SendResult::Refused;

    char answer = kAnswerRefused;
    // A connection the server closed to make room for other peers holds no message of ours that
    // it queued: sending once more over a new connection to the same server loses and doubles
    // nothing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (exchange(m_socket.get(), kind, bytes, answer) == Exchange::Answered)
            return answer == kAnswerQueued ? SendResult::Delivered : SendResult::Refused;
        if (attempt > 0 || interrupted())
            break;
        auto again = reconnectToEndpoint(m_endpoint);
        if (!again || !replaceSocket(std::move(*again)))
            break;
    }
    // The server has gone or was started anew: this connection can never carry a message again.
    replaceSocket(UniqueFd());
    return SendResult::Broken;
}

} // namespace ipc::channel
