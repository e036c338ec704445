// The frame's recording and the camera's clear colour.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene/CameraState.h"
#include "scene/FrameScene.h"

namespace rt {

namespace {

// One clear-colour case: the three float channels and the word PackedRgbOf is expected to give for
// them.
struct ColourCase {
    float rgb[3];
    uint32_t packed;
};

class ClearColour : public testing::TestWithParam<ColourCase> {};

TEST_P(ClearColour, IsPackedClampedPerChannel) {
    EXPECT_EQ(PackedRgbOf(GetParam().rgb), GetParam().packed);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Red lands in the low byte and blue in the high byte: (1, 0, 0) packs to 0x0000FF. A channel of
// 0.5 gives 0x7F. NaN and negative infinity give 0, and positive infinity gives 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Colours, ClearColour,
    testing::Values(ColourCase{{1, 0, 0}, 0x0000FF}, ColourCase{{0, 0, 1}, 0xFF0000},
                    ColourCase{{0.5f, 0.5f, 0.5f}, 0x7F7F7F},
                    // Out of range: each channel stays in its own byte.
                    ColourCase{{2.0f, -1.0f, 0.5f}, 0x7F00FF},
                    ColourCase{{-0.5f, 1.5f, -3.0f}, 0x00FF00},
                    ColourCase{{kNaN, kInfinity, -kInfinity}, 0x00FF00}));

TEST(FrameScene, ClearEmptiesTheRecordingButKeepsTheGroundColour) {
    FrameScene scene;
    // Any key will do here, since only the emptiness of each container is checked after Clear.
    scene.meshDraws[nullptr] = MeshDraw{};
    scene.lights.resize(2);
    scene.quadsUnderText[nullptr].quads.resize(1);
    scene.quadsOverText[nullptr].quads.resize(2);
    scene.textItems.push_back({1, 2, L"text", {}});
    scene.groundVisible = true;
    scene.groundColour = {0.1f, 0.2f, 0.3f, 0.4f};

    // Clear must empty every recorded list and reset groundVisible, but leave groundColour as it
    // was.
    scene.Clear();

    EXPECT_TRUE(scene.meshDraws.empty());
    EXPECT_TRUE(scene.lights.empty());
    EXPECT_TRUE(scene.quadsUnderText.empty());
    EXPECT_TRUE(scene.quadsOverText.empty());
    EXPECT_TRUE(scene.textItems.empty());
    EXPECT_FALSE(scene.groundVisible);
    EXPECT_EQ(scene.groundColour.g, 0.2f);
}

} // namespace

} // namespace rt
