// While it lives, Ctrl-C (SIGINT) asks for a stop instead of ending the
// program; whoever runs the long operation polls StopRequested(). The handler
// that was in place before (normally the default) is restored when it goes.
// One guard at a time.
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
    struct sigaction previous {};
};

} // namespace viewer
