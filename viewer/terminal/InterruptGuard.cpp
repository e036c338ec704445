/*
 * Installs a flag-setting handler for SIGINT and SIGTERM on each guard's construction, keeping
 * that guard's prior handlers to restore on destruction; a count of live guards decides when the
 * shared flag starts fresh.
 */
#include "viewer/terminal/InterruptGuard.h"

namespace viewer {

namespace {

// A signal handler may only set a flag of this type.
volatile std::sig_atomic_t stopRequested = 0;
int liveGuards = 0;

extern "C" void RequestStop(int) { stopRequested = 1; }

constexpr int kSignals[2] = {SIGINT, SIGTERM};

} // namespace

InterruptGuard::InterruptGuard() {
    // Only the outermost guard clears the flag, so a nested guard keeps a stop already requested.
    if (liveGuards++ == 0) stopRequested = 0;
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &previous[i]);
}

InterruptGuard::~InterruptGuard() {
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &previous[i], nullptr);
    --liveGuards;
}

bool InterruptGuard::StopRequested() const { return stopRequested != 0; }

} // namespace viewer
