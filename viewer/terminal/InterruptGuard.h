// While it lives, Ctrl-C (SIGINT) or a request to end (SIGTERM) asks for a
// stop instead of ending the program; whoever runs the long operation polls StopRequested(). The handler
// that was in place before (normally the default) is restored when it goes.
// Guards nest: one inside another shares its request, so that a Ctrl-C
// between two operations of one run is not forgotten by the next.
#pragma once

#include <csignal>

namespace viewer {

class InterruptGuard {
public:
    InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;
    ~InterruptGuard();

    bool StopRequested() const;

private:
    struct sigaction previous[2] {};  // for SIGINT and SIGTERM
};

} // namespace viewer
