#pragma once
// Finds the running server for an id among the endpoint files of the channel folder.
#include "ipc/channel/socketutil.h"

#include <optional>
#include <string_view>

namespace ipc::channel {

// True when a server of our own user listens under the id (letter case ignored).
bool serverRunning(std::string_view serverId);

// A blocking connection to the newest such server; nullopt when none runs.
std::optional<UniqueFd> connectToServer(std::string_view serverId);

} // namespace ipc::channel
