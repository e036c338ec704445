// The driver's own pictures: the ground's tiled floor and the corner badge.
#include "scene/BuiltinTextures.h"

#include <gtest/gtest.h>

namespace rt {

namespace {

TEST(BuiltinTextures, GroundIsAGreyOpaqueTiledFloor) {
    const std::vector<uint8_t> image = DrawGroundImage();
    ASSERT_EQ(image.size(), 256u * 256u * 3u);
    for (std::size_t i = 0; i < image.size(); i += 3) {
        ASSERT_EQ(image[i], image[i + 1]);
        ASSERT_EQ(image[i], image[i + 2]);
    }
    const TextureImage ground = GroundTexels();
    EXPECT_EQ(ground.Width(), 256u);
    EXPECT_EQ(ground.Texel(10, 10) >> 24, 255u);
    // Grout lines between 64-pixel tiles are darker than the tile faces.
    for (uint32_t i = 0; i < 256; i += 64) {
        EXPECT_LT(ground.Texel(i, 32) & 0xFF, (ground.Texel(i + 32, 32) & 0xFF) - 40);
        EXPECT_LT(ground.Texel(32, i) & 0xFF, (ground.Texel(32, i + 32) & 0xFF) - 40);
    }
}

TEST(BuiltinTextures, BadgeHasTransparentCornersAndAnOpaqueMark) {
    const TextureImage badge = BadgeTexels();
    EXPECT_EQ(badge.Width(), 128u);
    EXPECT_EQ(badge.Height(), 128u);
    EXPECT_EQ(badge.Texel(0, 0) >> 24, 0u);
    EXPECT_EQ(badge.Texel(60, 58) >> 24, 255u);
}

} // namespace

} // namespace rt
