#pragma once
// The sending end of the channel: one connection to the server found at connect time. Each send
// waits for the server's answer, so it returns only once the server has queued the message.
// A server may close a quiet connection to make room for other peers; the next send then
// connects to the same server again, once, and a server that has gone is reported as such.
#include "ipc/channel/socketutil.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace ipc::channel {

class ChannelClient
{
public:
    enum class SendResult {
        Delivered,
        Refused, // the server answered that it could not take the message, or it is too large
        Broken,  // no connection, or the server has gone
    };

    // Connects to the newest live server under the id; false when none runs.
    bool connect(std::string_view serverId);
    void disconnect();
    bool isConnected() const { return m_socket.isValid(); }

    SendResult send(std::int32_t kind, std::string_view bytes);

    // Ends a send under way on another thread, which then reports Broken, and every later one.
    // The only call that may come from another thread.
    void interrupt();

private:
    enum class Exchange { Answered, Lost };
    Exchange exchange(int fd, std::int32_t kind, std::string_view bytes, char &answer);
    // Replaces the socket; false when interrupted meanwhile.
    bool replaceSocket(UniqueFd socket);
    bool interrupted();

    UniqueFd m_socket;
    std::string m_endpoint;
    // Guards the socket's replacement against interrupt(), which must never meet a closed number.
    std::mutex m_socketMutex;
    bool m_interrupted = false;
};

} // namespace ipc::channel
