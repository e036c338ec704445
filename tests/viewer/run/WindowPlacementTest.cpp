/*
 * Checks PlaceInside, which moves a window so that its client rectangle plus frame borders lie on
 * the usable desktop, shrinking the height when it cannot fit. Rectangles read as x, y, width,
 * height, and the border's first value is the title bar.
 */
#include <gtest/gtest.h>

#include "viewer/run/WindowPlacement.h"

namespace {

using viewer::FrameBorders;
using viewer::PlaceInside;
using viewer::ScreenRect;

struct PlacementCase {
    const char* name;
    ScreenRect client;
    ScreenRect placed;
};

class WindowPlacement : public testing::TestWithParam<PlacementCase> {};

// A 1280 x 1024 desktop with a 30-pixel panel at the top; frames 4 pixels
// wide with a 24-pixel title bar.
TEST_P(WindowPlacement, TheWholeFrameLiesOnTheFreeDesktop) {
    constexpr ScreenRect kUsable{0, 30, 1280, 994};
    constexpr FrameBorders kBorders{24, 4, 4, 4};
    EXPECT_EQ(PlaceInside(GetParam().client, kBorders, kUsable), GetParam().placed);
}

// Traced: 600 + 1200 overflows 1280, so x = 1280 - 4 - 1200 = 76 and y = 1024 - 4 - 900 = 120; a
// top of 0 moves to 30 + 24 = 54; 1024 rows shrink to 994 - 24 - 4 = 966.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacement,
    testing::Values(PlacementCase{"FitsAlready", {100, 100, 800, 600}, {100, 100, 800, 600}},
                    PlacementCase{"OffTheRightAndBottom",
                                  {600, 600, 1200, 900},
                                  {76, 120, 1200, 900}},
                    PlacementCase{"UnderThePanel", {10, 0, 800, 600}, {10, 54, 800, 600}},
                    PlacementCase{"TallerThanTheDesktop",
                                  {0, 0, 1200, 1024},
                                  {4, 54, 1200, 966}}),
    [](const auto& info) { return info.param.name; });

} // namespace
