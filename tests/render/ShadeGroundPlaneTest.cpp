// The ground plane: the plane y = 0 over [-8, 8]^2, seen only from above,
// its texture repeated eight times, tinted and shadowed.
#include <gtest/gtest.h>

#include <limits>

#include "render/Shading.h"
#include "tests/render/ShadingScene.h"

namespace rt {

namespace {

using namespace shading_test;

constexpr Vec3 kDown{0, -1, 0};

// A texture whose texels carry their column in red.
TextureImage ColumnTexture() {
    TextureImage texture(256, 256);
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x) texture.Texels()[y * 256 + x] = 0xFF000000u | x << 16;
    return texture;
}

class GroundPlaneShading : public testing::Test {
protected:
    GroundPlaneShading() {
        s.ground = MakeGroundPlane({0, 0, 0}, 8, 8);
        s.groundVisible = true;
        s.groundColour = {0.5f, 0.25f, 0.75f, 1.0f};
        s.light.ambient = {0.25f, 0.25f, 0.25f, 0.0f};
        s.light.position = {0, 10, 0};
    }

    // Shades the ray and answers whether it met the ground.
    bool Shade(Vec3 origin, Vec3 direction, Colour& colour) {
        Colour indirect{1, 1, 1, 1};
        const bool shaded = ShadeGroundPlane(s.Context(), origin, direction, colour, indirect);
        if (shaded) {
            EXPECT_EQ(indirect.a, 0.0f);
        }
        return shaded;
    }

    ShadingScene s{{}, false};
};

TEST_F(GroundPlaneShading, IsTheTextureTimesGroundColourPlusAmbient) {
    s.groundTexture = s.AddTexels(PlainTexels(4, 4, 255, 102, 204));
    s.groundColour.b = 1.75f;
    Colour colour;
    ASSERT_TRUE(Shade({1, 5, 2}, Normalize({0.5f, -1, 0.25f}), colour));
    EXPECT_NEAR(colour.r, 0.75f, 1e-6f);
    EXPECT_NEAR(colour.g, Byte(102) * 0.5f, 1e-6f);
    // 0.8 x 2.0, clamped.
    EXPECT_EQ(colour.b, 1.0f);
}

struct MissCase {
    const char* name;
    Vec3 origin, direction;
};

class GroundNotMet : public GroundPlaneShading, public testing::WithParamInterface<MissCase> {};

TEST_P(GroundNotMet, LeavesTheRecordsUntouched) {
    s.groundTexture = s.AddTexels(PlainTexels(4, 4, 255, 255, 255));
    Colour colour{0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_FALSE(Shade(GetParam().origin, GetParam().direction, colour));
    EXPECT_EQ(colour.r, 0.5f);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Rays, GroundNotMet,
    testing::Values(MissCase{"UpwardFromBelow", {0, -5, 0}, {0, 1, 0}},
                    MissCase{"DownwardFromBelow", {0, -5, 0}, kDown},
                    MissCase{"ZeroDirection", {0, 5, 0}, {0, 0, 0}},
                    MissCase{"NaNDirection", {0, 5, 0}, {kNaN, -1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroundPlaneShading, IsNotShownInAFrameWithoutGroundColour) {
    s.groundTexture = s.AddTexels(PlainTexels(4, 4, 255, 255, 255));
    s.groundVisible = false;
    Colour colour;
    EXPECT_FALSE(Shade({0, 5, 0}, kDown, colour));
}

// Nearest lookup, u = (x + 8) / 2: one repetition every two units of x.
TEST_F(GroundPlaneShading, RepeatsItsTextureEightTimes) {
    s.groundTexture = s.AddTexels(ColumnTexture());
    s.groundColour = {1, 1, 1, 1};
    s.light.ambient = {};
    for (int repetition = 0; repetition < 8; ++repetition) {
        SCOPED_TRACE(repetition);
        const float left = -8.0f + 2.0f * float(repetition);
        Colour quarter, half;
        ASSERT_TRUE(Shade({left + 0.5f, 5, 0.3f}, kDown, quarter));
        ASSERT_TRUE(Shade({left + 1.0f, 5, -0.3f}, kDown, half));
        EXPECT_EQ(quarter.r, Byte(63));   // trunc(255 x 0.25)
        EXPECT_EQ(half.r, Byte(127));     // trunc(255 x 0.5)
    }
}

TEST(GroundPlaneShadow, LeavesTheAmbientTerm) {
    // The blocker lies in the plane z = 0; the light shines along -z onto
    // the ground behind it.
    ShadingScene s({Rectangle(-1, -1, 1, 1, 0)});
    s.ground = MakeGroundPlane({0, -1.5f, -5}, 8, 8);
    s.groundVisible = true;
    s.groundColour = {1, 1, 1, 1};
    s.groundTexture = s.AddTexels(PlainTexels(4, 4, 255, 255, 255));
    s.light.ambient = {0.25f, 0.25f, 0.25f, 0.0f};
    s.light.castShadows = true;
    s.light.position = {0, 0, 5};
    const ShadingContext context = s.Context();

    // The ground point (0, -1.5, -5) lies on the line from the light through
    // (0, -0.75, 0), inside the blocker; (7, -1.5, -5) is clear of it.
    Colour shadowed, lit, indirect;
    ASSERT_TRUE(ShadeGroundPlane(context, {0, 5, -5}, kDown, shadowed, indirect));
    ASSERT_TRUE(ShadeGroundPlane(context, {7, 5, -5}, kDown, lit, indirect));
    EXPECT_NEAR(shadowed.r, 0.25f, 1e-6f);
    EXPECT_NEAR(lit.r, 1.0f, 1e-6f);
}

} // namespace

} // namespace rt
