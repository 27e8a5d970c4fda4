#pragma once
// The name every server and client of the message channel shares: relvane and the instance markers
// of Corvana64 must agree on it, so it lives here and nowhere else.

namespace ipc::channel {

// Folder below the per-user runtime folder that holds one socket file per started server.
inline constexpr char kChannelFolderName[] = "Quarbeck_IpcChannel";

} // namespace ipc::channel
