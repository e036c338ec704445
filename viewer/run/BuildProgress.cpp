#include "viewer/run/BuildProgress.h"

#include <algorithm>
#include <exception>
#include <iostream>

namespace viewer {

namespace {

// The driver reports its two stages with its own counts, each from 0 to 100:
// the triangles gathered, then the tree's nodes. The tree takes the most
// time and gets most of the bar.
constexpr const wchar_t* kTreeStage = L"Generating nodes";
constexpr uint32_t kGatheringShare = 10;
constexpr const char* kGathering = "Building the scene: gathering triangles";
constexpr const char* kTree = "Building the scene: sorting triangles into a tree";
constexpr const char* kBuilt = "Building the scene: done";

} // namespace

BuildProgress::BuildProgress(host::Progress& progress)
    : BuildProgress(progress, std::cerr, IsTerminal(stderr)) {}

BuildProgress::BuildProgress(host::Progress& progress, std::ostream& out, bool terminal)
    : progress(progress), bar(out, terminal) {
    // Called back from inside the driver, so nothing may be thrown from here.
    progress.onReport = [this](const host::Progress::Entry& entry) {
        // An empty status is the driver's own end of the build: Finished
        // draws the end.
        if (entry.status.empty()) return !interrupt.StopRequested();
        const uint32_t percent = std::min<uint32_t>(entry.percent, 100);
        try {
            if (entry.status.starts_with(kTreeStage))
                bar.Show(kTree, kGatheringShare + percent * (100 - kGatheringShare) / 100);
            else
                bar.Show(kGathering, percent * kGatheringShare / 100);
        } catch (const std::exception&) {
            // A line that cannot be drawn leaves the bar as it was.
        }
        return !interrupt.StopRequested();
    };
}

void BuildProgress::Finished() { bar.Show(kBuilt, 100); }

BuildProgress::~BuildProgress() {
    progress.onReport = nullptr;
    bar.Finish();
}

} // namespace viewer
