#pragma once
// Reads of memory-mapped files that survive another program truncating the file: the bus error
// that touching a vanished page raises ends the guarded read instead of the program.
#include <type_traits>

namespace platform {

// Runs read(context) and returns true, or false when it touched a mapped page that no longer
// exists. A fault leaves read mid-way, so read must only read memory and write plain data: no
// allocation, no locks, no objects whose destructors must run. Bus errors outside a guarded read
// go on to the handler that was installed before.
bool runGuardedRead(void (*read)(void *context), void *context);

template<typename Read>
bool guardedRead(Read &&read)
{
    using Fn = std::remove_reference_t<Read>;
    return runGuardedRead([](void *context) { (*static_cast<Fn *>(context))(); }, &read);
}

} // namespace platform
