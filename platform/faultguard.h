#pragma once
// Reads of memory-mapped files that survive another program truncating the file: the bus error
// that touching a vanished page raises ends the guarded read instead of the program.
#include <type_traits>

namespace platform {

// Runs read(context) and returns true, or false when it touched a mapped page that no longer
// exists. A fault leaves read at the faulting access, unwinding nothing: there, read must hold no
// lock and no object whose destructor must run. Work that completed before the fault (filling an
// object that outlives the read) stays valid. Bus errors outside a guarded read go on to the
// handler that was installed before.
bool runGuardedRead(void (*read)(void *context), void *context);

template<typename Read>
bool guardedRead(Read &&read)
{
    using Fn = std::remove_reference_t<Read>;
    return runGuardedRead([](void *context) { (*static_cast<Fn *>(context))(); }, &read);
}

} // namespace platform
