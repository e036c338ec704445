/*
 * Checks that viewer::FrameRates turns the frame times given to Add into a median, lowest and
 * highest rate in frames per second. Each case lists times in seconds with the three rates
 * expected, and the test feeds them in the order listed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "viewer/run/FrameRates.h"

namespace {

struct RatesCase {
    const char* name;
    std::vector<double> seconds;
    // Each rate is one over a time: 0.05 s gives 20, 0.5 s gives 2, and the slowest frame gives
    // the lowest rate.
    double median, lowest, highest;  // frames per second
};

class FrameRates : public testing::TestWithParam<RatesCase> {};

TEST_P(FrameRates, SummariseTheFrameTimes) {
    viewer::FrameRates rates;
    for (double seconds : GetParam().seconds) rates.Add(seconds);
    const viewer::FrameRateSummary summary = rates.Summary();
    EXPECT_DOUBLE_EQ(summary.median, GetParam().median);
    EXPECT_DOUBLE_EQ(summary.lowest, GetParam().lowest);
    EXPECT_DOUBLE_EQ(summary.highest, GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(Runs, FrameRates,
                         testing::Values(RatesCase{"OneFrame", {0.25}, 4, 4, 4},
                                         // Out of order: the middle time is 0.1 s.
                                         RatesCase{"OddCount", {0.5, 0.1, 0.05}, 10, 2, 20},
                                         // The two middle times 0.1 and 0.4 average 0.25 s.
                                         RatesCase{"EvenCount", {0.4, 1.0, 0.1, 0.05}, 4, 1, 20}),
                         [](const auto& info) { return info.param.name; });

} // namespace
