// Ties a host progress object to a progress bar and to Ctrl-C for the length
// of one scene build: every report redraws the bar, in the viewer's words and
// with one percentage for the whole build, and after a Ctrl-C the next report
// answers "stop".
#pragma once

#include <ostream>

#include "host/Progress.h"
#include "viewer/terminal/InterruptGuard.h"
#include "viewer/terminal/ProgressBar.h"

namespace viewer {

class BuildProgress {
public:
    // The bar goes to standard error, redrawn in place when that is a terminal.
    explicit BuildProgress(host::Progress& progress);
    BuildProgress(host::Progress& progress, std::ostream& out, bool terminal);
    BuildProgress(const BuildProgress&) = delete;
    BuildProgress& operator=(const BuildProgress&) = delete;
    // Detaches from the progress object, ends the bar's line and gives
    // Ctrl-C back to its previous handler.
    ~BuildProgress();

    bool Interrupted() const { return interrupt.StopRequested(); }
    // The build returned: the bar ends full, whatever the driver last said.
    void Finished();

private:
    host::Progress& progress;
    ProgressBar bar;
    InterruptGuard interrupt;
};

} // namespace viewer
