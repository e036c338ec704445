/*
 * Keeps one process-wide maximum, replaced on each SetMaximumWindowSize, and pairs it with the
 * fixed 800 x 600 minimum.
 */
#include "driver/WindowSizeLimits.h"

namespace rt {

namespace {

constexpr platform::Size kMinimumWindowSize{800, 600};
std::optional<platform::Size> maximumWindowSize;

} // namespace

void SetMaximumWindowSize(platform::Size size) { maximumWindowSize = size; }

platform::TrackingSizes WindowTrackingSizes() { return {kMinimumWindowSize, maximumWindowSize}; }

} // namespace rt
