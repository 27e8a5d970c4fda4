#pragma once
// Finds (and, for servers, creates) the private per-user folder that holds the channel's endpoints.
#include <optional>
#include <string>

namespace ipc::channel {

enum class FolderUse { Lookup, Create };

// $XDG_RUNTIME_DIR/<channel> when that runtime folder is usable, else /tmp/<channel>-<uid>.
// The folder is accepted only when it is a real directory (not a link), owned by the effective
// user and closed to group and others; otherwise nothing is returned. A lookup never creates it.
std::optional<std::string> channelFolder(FolderUse use);

} // namespace ipc::channel
