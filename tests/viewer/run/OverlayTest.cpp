/*
 * Checks viewer::OverlayLines, which turns a frame's facts and the view settings into positioned
 * text lines. For each window size every line must lie inside the window, and any two lines must
 * be a font height apart. The rate comes first, at the top left, the help is always present, and
 * the statistics lines appear only when asked for. A second test covers a scene with no mirror or
 * vertex colours and a frame not yet timed.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewer/run/Overlay.h"

namespace {

using viewer::OverlayFacts;
using viewer::TextLine;

// The driver's overlay font is 12 pixels high.
constexpr int32_t kFontHeight = 12;

struct OverlayCase {
    const char* name;
    bool statistics;
    uint32_t width, height;
};

class Overlay : public testing::TestWithParam<OverlayCase> {};

TEST_P(Overlay, LinesStayInsideTheWindowWithoutOverlapping) {
    // The expected text shows the order: 12.345 frames per second, shown to one decimal as 12.3, a
    // frame of 81.0 ms, 2 meshes and 205312 triangles, then the window size.
    const OverlayFacts facts{12.345, 81.0, 2, 205312, GetParam().width, GetParam().height, {}};
    viewer::ViewSettings settings;
    settings.statistics = GetParam().statistics;
    const std::vector<TextLine> lines = viewer::OverlayLines(facts, settings);

    std::string all;
    for (const TextLine& line : lines) {
        all += line.text + "\n";
        EXPECT_GE(line.x, 0);
        EXPECT_GE(line.y, 0);
        // A line's y is its top, so its bottom edge at y plus the font height must not pass the
        // window's height.
        EXPECT_LE(line.y + kFontHeight, int32_t(GetParam().height)) << line.text;
        for (const TextLine& other : lines) {
            if (&other == &line) continue;
            // Every pair is compared from both sides, so no two lines may share a row or overlap.
            EXPECT_GE(std::abs(other.y - line.y), kFontHeight);
        }
    }
    EXPECT_EQ(lines.front().text, "12.3 frames per second");
    EXPECT_EQ(lines.front().y, lines.front().x);      // the top left corner
    EXPECT_NE(all.find("orbit"), std::string::npos);  // the help
    EXPECT_EQ(all.find("205312 triangles in 2 meshes") != std::string::npos, GetParam().statistics);
    EXPECT_EQ(all.find("frame 81.0 ms") != std::string::npos, GetParam().statistics);
}

INSTANTIATE_TEST_SUITE_P(Windows, Overlay,
                         testing::Values(OverlayCase{"Plain", false, 800, 600},
                                         OverlayCase{"Statistics", true, 800, 600},
                                         OverlayCase{"StatisticsInATallWindow", true, 800, 1200}),
                         [](const auto& info) { return info.param.name; });

// A scan with neither a mirror nor vertex colours: the switches say so
// instead of "on"; and a frame not yet timed shows no rate of zero.
TEST(OverlayText, SaysWhatTheSceneLacksAndNoZeroRate) {
    // A rate of zero stands for a frame not yet timed, which must show as measuring rather than as
    // a rate of zero.
    OverlayFacts facts{0, 0, 1, 12, 800, 600, {}};
    facts.features = {.vertexColours = false, .mirror = false};
    viewer::ViewSettings settings;
    settings.statistics = true;
    std::string all;
    for (const TextLine& line : viewer::OverlayLines(facts, settings)) all += line.text + "\n";
    EXPECT_EQ(all.find("0.0 frames per second"), std::string::npos) << all;
    EXPECT_NE(all.find("frames per second: measuring"), std::string::npos) << all;
    for (const char* lacking : {"no mirror", "no vertex colours"})
        EXPECT_NE(all.find(lacking), std::string::npos) << all;
    for (const char* claim : {"mirror on", "vertex colours on"})
        EXPECT_EQ(all.find(claim), std::string::npos) << all;
    EXPECT_NE(all.find("shadows on"), std::string::npos) << all;
}

} // namespace
