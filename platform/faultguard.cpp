#include "faultguard.h"

#include <atomic>
#include <csetjmp>
#include <csignal>

namespace platform {
namespace {

// The jump target of the innermost guarded read of this thread. initial-exec keeps the access
// from the signal handler free of any lazy TLS allocation.
[[gnu::tls_model("initial-exec")]] thread_local sigjmp_buf *tActiveRead = nullptr;

struct sigaction gPreviousAction;

void onBusError(int signal, siginfo_t *info, void *ucontext)
{
    if (sigjmp_buf *read = tActiveRead) {
        tActiveRead = nullptr;
        siglongjmp(*read, 1);
    }
    if (gPreviousAction.sa_flags & SA_SIGINFO) {
        gPreviousAction.sa_sigaction(signal, info, ucontext);
        return;
    }
    if (gPreviousAction.sa_handler != SIG_DFL && gPreviousAction.sa_handler != SIG_IGN) {
        gPreviousAction.sa_handler(signal);
        return;
    }
    // Nobody else wants it: put the default back, so the faulting access, run again on return,
    // ends the program as it would have without us.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigaction(SIGBUS, &fallback, nullptr);
}

void installHandler()
{
    struct sigaction action = {};
    action.sa_sigaction = onBusError;
    // SA_NODEFER: the handler leaves by a jump that does not restore the signal mask, so
    // SIGBUS must not be blocked while it runs, or the next fault would kill the program.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &gPreviousAction);
}

} // namespace

bool runGuardedRead(void (*read)(void *context), void *context)
{
    // A function-local static: after the first call, one inline check.
    static const bool installed = (installHandler(), true);
    (void)installed;
    // Restores the outer guard on every way out, also when read throws against its contract.
    struct RestoreOuter
    {
        sigjmp_buf *outer = tActiveRead;
        ~RestoreOuter() { tActiveRead = outer; }
    } restore;
    sigjmp_buf jump;
    // savemask 0: saving the signal mask is a system call, and the mask never changes here.
    if (sigsetjmp(jump, 0) != 0)
        return false;
    tActiveRead = &jump;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    read(context);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    return true;
}

} // namespace platform
