#pragma once
// Milliseconds since the system started, as the programs name their temporary files with.
#include <cstdint>

std::uint64_t GetTickCount64();
