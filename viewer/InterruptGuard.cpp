#include "InterruptGuard.h"

namespace viewer {

namespace {

// A signal handler may only set a flag of this type.
volatile std::sig_atomic_t stopRequested = 0;
int liveGuards = 0;

extern "C" void RequestStop(int) { stopRequested = 1; }

} // namespace

InterruptGuard::InterruptGuard() {
    if (liveGuards++ == 0) stopRequested = 0;
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous);
}

InterruptGuard::~InterruptGuard() {
    sigaction(SIGINT, &previous, nullptr);
    --liveGuards;
}

bool InterruptGuard::StopRequested() const { return stopRequested != 0; }

} // namespace viewer
