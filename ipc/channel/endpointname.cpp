#include "ipc/channel/endpointname.h"

#include "ipc/channel/sha256.h"

#include <charconv>

namespace ipc::channel {

namespace {

// Keeps a name with its "@pid.serial" suffix well inside a 108-byte socket path even when it is
// reached through the folder's descriptor. Fixed, never taken from the folder's length: every
// process must make the same key of an id.
constexpr std::size_t kMaxLiteralKey = 48;
constexpr char kHex[] = "0123456789abcdef";

char foldLetter(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool isPlainKeyChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

template <typename Number>
bool parseNumber(std::string_view text, Number &value)
{
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string endpointKey(std::string_view serverId)
{
    std::string folded;
    folded.reserve(serverId.size());
    for (char c : serverId)
        folded += foldLetter(c);

    std::string key;
    for (char c : folded) {
        // A leading "." would make the file a hidden one, which lookups skip as temporary names.
        if (isPlainKeyChar(c) && !(c == '.' && key.empty())) {
            key += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            key += '%';
            key += kHex[byte >> 4];
            key += kHex[byte & 15];
        }
    }
    if (key.size() <= kMaxLiteralKey)
        return key;

    const auto digest = sha256(folded);
    std::string hashed = "+";
    for (std::size_t i = 0; i < 16; ++i) {
        hashed += kHex[digest[i] >> 4];
        hashed += kHex[digest[i] & 15];
    }
    return hashed;
}

bool sameServerId(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldLetter(a[i]) != foldLetter(b[i]))
            return false;
    return true;
}

std::string endpointFileName(std::string_view key, pid_t pid, std::uint64_t serial)
{
    return std::string(key) + '@' + std::to_string(pid) + '.' + std::to_string(serial);
}

std::optional<EndpointFileName> parseEndpointFileName(std::string_view fileName)
{
    const auto at = fileName.rfind('@');
    if (at == std::string_view::npos || at == 0 || fileName.front() == '.')
        return std::nullopt;
    const std::string_view suffix = fileName.substr(at + 1);
    const auto dot = suffix.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    EndpointFileName name;
    name.key = std::string(fileName.substr(0, at));
    if (!parseNumber(suffix.substr(0, dot), name.pid) || !parseNumber(suffix.substr(dot + 1), name.serial))
        return std::nullopt;
    return name;
}

} // namespace ipc::channel
