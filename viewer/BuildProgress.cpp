#include "BuildProgress.h"

#include <exception>
#include <iostream>

#include "sdk/TextConversion.h"

namespace viewer {

BuildProgress::BuildProgress(host::Progress& progress)
    : BuildProgress(progress, std::cerr, IsTerminal(stderr)) {}

BuildProgress::BuildProgress(host::Progress& progress, std::ostream& out, bool terminal)
    : progress(progress), bar(out, terminal) {
    // Called back from inside the driver, so nothing may be thrown from here.
    progress.onReport = [this](const host::Progress::Entry& entry) {
        try {
            bar.Show(CorvaneC_SDK_105::ToUTF8(entry.status.c_str()), entry.percent);
        } catch (const std::exception&) {
            // A status that cannot be shown leaves the bar as it was.
        }
        return !interrupt.StopRequested();
    };
}

BuildProgress::~BuildProgress() {
    progress.onReport = nullptr;
    bar.Finish();
}

} // namespace viewer
