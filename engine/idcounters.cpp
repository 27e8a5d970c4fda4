#include "idcounters.h"

#include <limits>

std::int32_t FltFileIdCounter = 0, DecoderIdCounter = 0, PreprocIdCounter = 0, ResultViewerIdCounter = 0,
             ProfileIdCounter = 0;

namespace {

std::int32_t takeNext(std::int32_t &counter)
{
    return counter++;
}

} // namespace

std::int32_t NextFilterFileId() { return takeNext(FltFileIdCounter); }
std::int32_t NextDecoderId() { return takeNext(DecoderIdCounter); }
std::int32_t NextPreprocId()
{
    // Processor ids 0 and -1 name no usable processor, so a new processor never gets one.
    if (PreprocIdCounter == 0 || PreprocIdCounter == -1)
        PreprocIdCounter = 1;
    return takeNext(PreprocIdCounter);
}
std::int32_t NextResultViewerId() { return takeNext(ResultViewerIdCounter); }
std::int32_t NextProfileId() { return takeNext(ProfileIdCounter); }

void RaiseIdCounter(std::int32_t &Counter, std::int32_t Id)
{
    // An id of the largest value leaves no number above it; the counter stays where it is.
    if (Id < std::numeric_limits<std::int32_t>::max() && Counter <= Id)
        Counter = Id + 1;
}
