#pragma once
// SHA-256 digest, used to give over-long server ids a short endpoint key of fixed length.
#include <array>
#include <cstdint>
#include <string_view>

namespace ipc::channel {

std::array<std::uint8_t, 32> sha256(std::string_view data);

} // namespace ipc::channel
