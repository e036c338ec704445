/*
 * Tests SampleTexture and SampleCubemap on textures whose texels encode their own index, so each
 * colour read back decodes into the column and row that was sampled. The cases cover wrapping of
 * coordinates outside 0 to 1, nearest sampling scaled by width minus one, bilinear mixing and edge
 * clamping, and non-finite or huge coordinates. They also cover the choice of cubemap face from a
 * direction's major axis, with six square faces stacked vertically.
 */
#include "surface/TextureSampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace rt {

namespace {

using Texture = TextureImage;

// A texture whose every texel names its own column and row, so a sample
// tells where it was read.
std::unique_ptr<Texture> PositionTexture(uint32_t width, uint32_t height) {
    auto texture = std::make_unique<Texture>(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            texture->Texels()[y * width + x] = 0xFF000000u | (y * width + x);
    return texture;
}

struct Position {
    uint32_t column, row;
};

Position ReadPosition(const Colour& c, uint32_t width) {
    // Rebuilds the index from the red, green and blue bytes, rounding each channel from the 0 to 1
    // range back to 0..255. Dividing by the width then splits the index into column and row.
    const uint32_t id = uint32_t(std::lround(c.r * 255)) << 16 |
                        uint32_t(std::lround(c.g * 255)) << 8 | uint32_t(std::lround(c.b * 255));
    return {id % width, id / width};
}

struct WrapCase {
    float u, sameAs;
};

class TextureWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(TextureWrap, RepeatsOutsideTheUnitRange) {
    auto texture = PositionTexture(256, 4);
    const Colour a = SampleTexture(*texture, GetParam().u, 0.0f, false);
    const Colour b = SampleTexture(*texture, GetParam().sameAs, 0.0f, false);
    EXPECT_EQ(ReadPosition(a, 256).column, ReadPosition(b, 256).column);
    // Nearest sampling lands on column trunc(255 * u) of a 256-wide texture: u = 0.25 gives 63,
    // 0.75 gives 191, 0.5 gives 127 and 0 gives 0.
    EXPECT_EQ(ReadPosition(a, 256).column, uint32_t(255 * GetParam().sameAs));
}

INSTANTIATE_TEST_SUITE_P(Coordinates, TextureWrap,
                         testing::Values(WrapCase{1.25f, 0.25f}, WrapCase{-0.25f, 0.75f},
                                         WrapCase{8.0f, 0.0f}, WrapCase{-3.5f, 0.5f}));

TEST(TextureSampling, NearestNeverReadsTheLastColumnBelowOne) {
    auto texture = PositionTexture(256, 2);
    // 0.999 * 255 is about 254.7, which truncates to 254, showing the scale is width minus one
    // rather than width.
    EXPECT_EQ(ReadPosition(SampleTexture(*texture, 0.999f, 0.0f, false), 256).column, 254u);
}

TEST(TextureSampling, BilinearHalfwayIsTheMeanOfTwoColumns) {
    auto texture = std::make_unique<Texture>(256, 256);
    // Every row is the same, so only the horizontal mix affects the result.
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x)
            texture->Texels()[y * 256 + x] = 0xFF000000u | (x == 128 ? 200u << 16 : 100u << 16);
    const Colour c = SampleTexture(*texture, 0.5f, 0.0f, true);
    // Column 127 holds 100, column 128 holds 200: ax = 0.5.
    EXPECT_NEAR(c.r, 150.0f / 255.0f, 1e-5f);
    EXPECT_NEAR(c.a, 1.0f, 1e-5f);
}

TEST(TextureSampling, BilinearNeighbourIsClampedAtTheEdge) {
    auto texture = std::make_unique<Texture>(1, 1);
    // The packed texel holds alpha 0x80, red 0x40, green 0x20 and blue 0x10. With a single texel
    // every neighbour clamps onto it, so the bilinear result is the texel itself.
    texture->Texels()[0] = 0x80402010u;
    const Colour c = SampleTexture(*texture, 0.7f, 0.3f, true);
    EXPECT_NEAR(c.r, 0x40 / 255.0f, 1e-5f);
    EXPECT_NEAR(c.g, 0x20 / 255.0f, 1e-5f);
    EXPECT_NEAR(c.b, 0x10 / 255.0f, 1e-5f);
    EXPECT_NEAR(c.a, 0x80 / 255.0f, 1e-5f);
}

TEST(TextureSampling, HostileCoordinatesStillReadATexel) {
    auto texture = PositionTexture(16, 16);
    // NaN, both infinities, a very large value and a tiny negative must each map to a texel inside
    // the 16 x 16 image.
    for (float u : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity(), 3e9f, -1e-9f}) {
        const Position p = ReadPosition(SampleTexture(*texture, u, u, true), 16);
        EXPECT_LT(p.column, 16u);
        EXPECT_LT(p.row, 16u);
    }
}

struct CubeCase {
    Vec3 direction;
    uint32_t column, row;
};

class CubemapFaces : public testing::TestWithParam<CubeCase> {};

TEST_P(CubemapFaces, MajorAxisPicksTheFace) {
    // Six 256 x 256 faces stacked vertically; face f occupies rows f * 256 to f * 256 + 255.
    auto cubemap = PositionTexture(256, 6 * 256);
    // The row is read over the whole stacked image, so it includes the face's offset of face *
    // 256.
    const Position p = ReadPosition(SampleCubemap(*cubemap, GetParam().direction), 256);
    EXPECT_EQ(p.column, GetParam().column);
    EXPECT_EQ(p.row, GetParam().row);
}

// Expected texels from the face table: column = trunc((s + 1) / 2 * 255),
// row = face * 256 + trunc((t + 1) / 2 * 255).
INSTANTIATE_TEST_SUITE_P(
    Directions, CubemapFaces,
    testing::Values(CubeCase{{1, 0, 0}, 127, 0 * 256 + 127},
                    CubeCase{{-1, 0, 0}, 127, 1 * 256 + 127},
                    CubeCase{{0, 1, 0}, 127, 2 * 256 + 127},
                    CubeCase{{0, -1, 0}, 127, 3 * 256 + 127},
                    CubeCase{{0, 0, 1}, 127, 4 * 256 + 127},
                    CubeCase{{0, 0, -1}, 127, 5 * 256 + 127},
                    // s = -z/|x| = -0.5, t = y/|x| = 0.5 on face 0.
                    CubeCase{{2, 1, 1}, 63, 0 * 256 + 191},
                    // A tie between x and y goes to z: s = t = infinity, clamped to 1.
                    CubeCase{{1, 1, 0}, 255, 4 * 256 + 255},
                    // A tie with a negative zero z picks face 4 too (z >= 0).
                    CubeCase{{-1, -1, 0}, 0, 4 * 256 + 0},
                    // A zero direction still reads inside the cubemap.
                    CubeCase{{0, 0, 0}, 0, 4 * 256 + 0}));

} // namespace

} // namespace rt
