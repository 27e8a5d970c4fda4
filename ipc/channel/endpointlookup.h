#pragma once
// Finds the running server for an id among the endpoint files of the channel folder.
#include "ipc/channel/socketutil.h"

#include <optional>
#include <string>
#include <string_view>

namespace ipc::channel {

// True when a server of our own user listens under the id (letter case ignored).
bool serverRunning(std::string_view serverId);

struct ServerConnection
{
    UniqueFd socket;
    // The endpoint file reached, to come back to the same server later.
    std::string endpoint;
};

// A blocking connection to the newest such server; nullopt when none runs.
std::optional<ServerConnection> connectToServer(std::string_view serverId);

// A new blocking connection to the server behind an endpoint found before; nullopt when it has
// gone (a server started anew has another endpoint and is not reached).
std::optional<UniqueFd> reconnectToEndpoint(const std::string &endpoint);

} // namespace ipc::channel
