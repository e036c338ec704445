/*
 * Checks how the driver turns host images into textures: each float RGBA pixel becomes a packed
 * 32-bit texel with alpha, red, green and blue from the high byte down, and each channel is
 * clamped on its own. It also covers the cubemap shape rule, the messages written to the error
 * string when an image is refused, the size and owner queries, and the registry that
 * ReleaseTextures empties. Most tests share one fixture driver built on a fake platform, while the
 * parameterised suites build their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "driver/MyTexture.h"
#include "host/Image.h"
#include "host/Services.h"
#include "scene/BuiltinTextures.h"
#include "sdk/HostString.h"
#include "tests/common/FakePlatform.h"

namespace rt {

namespace {

using Texture = RaytracingDrv::MyTexture;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class Textures : public testing::Test {
protected:
    host::Services services;
    fake::FakeSystem machine;
    // Declared after services and machine, so it is built after them and destroyed before them.
    RaytracingDrv driver{&services, machine.MakePlatform()};
    CorvaneC_SDK_105::HostString error;

    // Passes flags 0 and the fixture's error string, and narrows the result to the driver's own
    // texture type.
    Texture* Create(host::Image& image) {
        return static_cast<Texture*>(driver.CreateTexture(&image, 0, &error));
    }
};

TEST_F(Textures, PixelsBecomePackedTexels) {
    host::Image image(1, 1, {1.0f, 0.5f, 0.25f, 1.0f});
    Texture* texture = Create(image);
    ASSERT_NE(texture, nullptr);
    // alpha 255, red 255, green trunc(127.5) = 127, blue trunc(63.75) = 63
    EXPECT_EQ(texture->Image().Texel(0, 0), 0xFFFF7F3Fu);
    // A successful creation leaves the error string empty.
    EXPECT_STREQ(error.GetUTF8(), "");
}

struct ChannelCase {
    float value;
    uint32_t byte;
};

class TexelClamping : public testing::TestWithParam<ChannelCase> {};

TEST_P(TexelClamping, NeverSpillsIntoTheNeighbouringChannel) {
    host::Services services;
    fake::FakeSystem machine;
    RaytracingDrv driver(&services, machine.MakePlatform());
    const float v = GetParam().value;
    // The channel under test is green; its neighbours hold known values.
    host::Image image(1, 1, {0.2f, v, 0.4f, 0.6f});
    // No error string is passed, and only the texel is checked.
    auto* texture = static_cast<Texture*>(driver.CreateTexture(&image, 0, nullptr));
    ASSERT_NE(texture, nullptr);
    // The neighbours use the same truncating product as the driver, so the expectation matches bit
    // for bit; only the green byte comes from the case.
    const uint32_t expected = uint32_t(0.6f * 255) << 24 | uint32_t(0.2f * 255) << 16 |
                              GetParam().byte << 8 | uint32_t(0.4f * 255);
    EXPECT_EQ(texture->Image().Texel(0, 0), expected);
}

// Out-of-range inputs saturate: -0.5 gives 0; 1.5, 300 and infinity give 255; NaN gives 0. So
// nothing overflows into the red byte.
INSTANTIATE_TEST_SUITE_P(Values, TexelClamping,
                         testing::Values(ChannelCase{0.0f, 0}, ChannelCase{1.0f, 255},
                                         ChannelCase{-0.5f, 0}, ChannelCase{1.5f, 255},
                                         ChannelCase{300.0f, 255}, ChannelCase{kNaN, 0},
                                         ChannelCase{std::numeric_limits<float>::infinity(), 255}));

TEST_F(Textures, ResourceSlotsAnswerOwnerSizeAndFlag) {
    host::Image image(300, 200);
    Texture* texture = Create(image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetOwner(), &driver);
    // Four bytes per texel: 300 x 200 x 4 = 240000.
    EXPECT_EQ(texture->GetMemorySize(), 300u * 200u * 4u);
    EXPECT_EQ(texture->GetWidth(), 300u);
    EXPECT_EQ(texture->GetHeight(), 200u);
    EXPECT_FALSE(texture->GetFlag());
}

struct CubemapCase {
    uint32_t width, height;
    bool accepted;
};

class CubemapShape : public testing::TestWithParam<CubemapCase> {};

TEST_P(CubemapShape, NeedsSixSquareFaces) {
    host::Services services;
    fake::FakeSystem machine;
    RaytracingDrv driver(&services, machine.MakePlatform());
    CorvaneC_SDK_105::HostString error;
    host::Image image(GetParam().width, GetParam().height);
    auto* texture = driver.CreateCubemap(&image, &error);
    if (GetParam().accepted) {
        ASSERT_NE(texture, nullptr);
        // The texture reports the strip's full height, not the height of one face.
        EXPECT_EQ(texture->GetHeight(), 6 * GetParam().width);
    } else {
        EXPECT_EQ(texture, nullptr);
        EXPECT_STREQ(error.GetUTF8(), "Sorry, the cubemap texture must have height=6*width!");
    }
}

// A cubemap is one strip of six square faces: 64 x 384 passes, while 64 x 383 and a single square
// 64 x 64 are refused; 1 x 6 is the smallest accepted.
INSTANTIATE_TEST_SUITE_P(Sizes, CubemapShape,
                         testing::Values(CubemapCase{64, 384, true}, CubemapCase{64, 383, false},
                                         CubemapCase{64, 64, false}, CubemapCase{1, 6, true}));

TEST_F(Textures, EmptyOrMissingImagesAreRefusedWithAMessage) {
    host::Image empty(0, 0);
    EXPECT_EQ(Create(empty), nullptr);
    EXPECT_STREQ(error.GetUTF8(), "Sorry, the texture image is empty!");
    // The empty image is refused as a cubemap too; only the null result is checked here.
    EXPECT_EQ(driver.CreateCubemap(&empty, &error), nullptr);
    EXPECT_EQ(driver.CreateTexture(nullptr, 0, &error), nullptr);
    // A null image gets its own message, which replaces the previous one.
    EXPECT_STREQ(error.GetUTF8(), "Sorry, there is no texture image!");
}

// An image that grows after the driver has asked its size.
class GrowingImage : public CorvaneC_SDK_105::HostImage {
public:
    // The first call answers 2, and every later call answers 1000.
    uint32_t GetWidth() override { return widthCalls++ == 0 ? 2 : 1000; }
    uint32_t GetHeight() override { return heightCalls++ == 0 ? 2 : 1000; }
    const float* GetPixel(uint32_t, uint32_t) override { return pixel; }

private:
    int widthCalls = 0, heightCalls = 0;
    float pixel[4] = {1, 1, 1, 1};
};

TEST_F(Textures, AnImageThatChangesItsSizeIsReadOnlyToTheFirstSize) {
    GrowingImage image;
    auto* texture = static_cast<Texture*>(driver.CreateTexture(&image, 0, &error));
    ASSERT_NE(texture, nullptr);
    // The stored image is 2 x 2, so the driver sized the texel buffer and its read loop from the
    // first answers; a later query would have claimed a million pixels.
    EXPECT_EQ(texture->Image().Width(), 2u);
    EXPECT_EQ(texture->Image().Height(), 2u);
    // Every pixel is opaque white, so the far corner packs to all ones.
    EXPECT_EQ(texture->Image().Texel(1, 1), 0xFFFFFFFFu);
}

TEST_F(Textures, ReleaseTexturesEmptiesTheRegistryAndCreationGoesOn) {
    driver.ReleaseTextures();  // empty: nothing happens
    host::Image image(4, 4);
    ASSERT_NE(Create(image), nullptr);
    ASSERT_NE(Create(image), nullptr);
    driver.ReleaseTextures();  // the sanitizer build checks both are freed once
    // The registry stays usable after being emptied.
    EXPECT_NE(Create(image), nullptr);
}

TEST_F(Textures, ATextureTheHostReleasesLeavesTheRegistry) {
    host::Image image(4, 4);
    Texture* first = Create(image);
    Texture* second = Create(image);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Release takes the texture out of the driver's registry as it frees it, so only the second
    // texture is left for ReleaseTextures.
    first->Release();
    // Without the texture taking itself out, this would free it a second time.
    driver.ReleaseTextures();
    EXPECT_NE(Create(image), nullptr);
}

} // namespace

} // namespace rt
