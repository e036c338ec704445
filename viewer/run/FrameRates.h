// Frames per second from the times frames took: the median, slowest and
// fastest over a run.
#pragma once

#include <vector>

namespace viewer {

struct FrameRateSummary {
    double median = 0, lowest = 0, highest = 0;  // frames per second
};

class FrameRates {
public:
    void Add(double seconds) { times.push_back(seconds); }
    bool Empty() const { return times.empty(); }
    // Of the frames added so far; at least one must have been.
    FrameRateSummary Summary() const;

private:
    std::vector<double> times;
};

} // namespace viewer
