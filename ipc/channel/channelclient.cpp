#include "ipc/channel/channelclient.h"

#include "ipc/channel/endpointlookup.h"
#include "ipc/channel/frame.h"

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
    auto socket = connectToServer(serverId);
    if (!socket)
        return false;
    m_socket = std::move(*socket);
    return true;
}

ChannelClient::SendResult ChannelClient::send(std::int32_t kind, std::string_view bytes)
{
    if (!m_socket.isValid())
        return SendResult::Broken;
    if (bytes.size() > kMaxFrameBytes)
        return SendResult::Refused;

    auto header = encodeFrameHeader(kind, std::uint32_t(bytes.size()));
    iovec parts[2] = {{header.data(), header.size()},
                      {const_cast<char *>(bytes.data()), bytes.size()}};
    char answer = kAnswerRefused;
    ssize_t got;
    if (sendAll(m_socket.get(), parts, bytes.empty() ? 1 : 2)) {
        do {
            got = ::recv(m_socket.get(), &answer, 1, 0);
        } while (got < 0 && errno == EINTR);
    } else {
        got = -1;
    }
    if (got != 1) {
        // The server closed or restarted: this connection can never carry a message again.
        m_socket.reset();
        return SendResult::Broken;
    }
    return answer == kAnswerQueued ? SendResult::Delivered : SendResult::Refused;
}

} // namespace ipc::channel
