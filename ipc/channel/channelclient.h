#pragma once
// The sending end of the channel: one connection to the server found at connect time. Each send
// waits for the server's answer, so it returns only once the server has queued the message.
#include "ipc/channel/socketutil.h"

#include <cstdint>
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
    void disconnect() { m_socket.reset(); }
    bool isConnected() const { return m_socket.isValid(); }

    SendResult send(std::int32_t kind, std::string_view bytes);

private:
    UniqueFd m_socket;
};

} // namespace ipc::channel
