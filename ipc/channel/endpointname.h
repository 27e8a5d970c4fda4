#pragma once
// Names of endpoint socket files: "<key>@<pid>.<serial>", where the key is the server id folded so
// that ids differing only in letter case share it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace ipc::channel {

// ASCII letters folded to lower case, bytes outside [a-z0-9._-] and a leading "." written as %XX,
// so a key is always one plain, visible file name in the channel folder. Keys longer than
// 48 bytes become "+" and 32 hex digits of the folded id's SHA-256 ("+" never
// appears in a literal key, so the two forms cannot meet).
std::string endpointKey(std::string_view serverId);

// Ids name the same server when they differ at most in the case of ASCII letters.
bool sameServerId(std::string_view a, std::string_view b);

std::string endpointFileName(std::string_view key, pid_t pid, std::uint64_t serial);

struct EndpointFileName
{
    std::string key;
    pid_t pid = 0;
    std::uint64_t serial = 0;
};

// nullopt for anything that is not an endpoint name (temporary names start with ".").
std::optional<EndpointFileName> parseEndpointFileName(std::string_view fileName);

} // namespace ipc::channel
