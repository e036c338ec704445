#include "viewer/run/FrameRates.h"

#include <algorithm>

namespace viewer {

FrameRateSummary FrameRates::Summary() const {
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    // An even count has two middle frames: their mean time.
    const double medianTime =
        sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    return {1 / medianTime, 1 / sorted.back(), 1 / sorted.front()};
}

} // namespace viewer
