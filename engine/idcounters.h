#pragma once
// The id counters of the configuration lists; the list loaders raise them past the ids they read.
#include <cstdint>

extern std::int32_t FltFileIdCounter, DecoderIdCounter, PreprocIdCounter, ResultViewerIdCounter, ProfileIdCounter;

// Each returns its counter's value and advances the counter.
std::int32_t NextFilterFileId();
std::int32_t NextDecoderId();
std::int32_t NextPreprocId();
std::int32_t NextResultViewerId();
std::int32_t NextProfileId();

// Raises Counter to Id + 1 unless it is above Id already.
void RaiseIdCounter(std::int32_t &Counter, std::int32_t Id);
