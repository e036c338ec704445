// The overlay passes of a frame: quads blended over the picture under and
// over the text, the text with the driver's caption, and the corner badge.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/Image.h"
#include "scene/BuiltinTextures.h"
#include "tests/common/DriverFixture.h"

namespace rt {

namespace {

using Bgr = std::array<uint8_t, 3>;

// The clear colour (0.2, 0.4, 0.6): each channel times 255, truncated.
constexpr Bgr kClear{153, 102, 51};
constexpr uint32_t kWidth = 800, kHeight = 600;

class OverlayPasses : public DriverFixture {
protected:
    void SetUp() override {
        Open();
        BeginScene(0.2f, 0.4f, 0.6f);
    }

    const fake::SurfaceState& Surface() { return *machine.LastSurface(); }

    Corvane::IGraphicsDrvTexture* MakeTexture(host::Image& image) {
        auto* texture = driver->CreateTexture(&image, 0, nullptr);
        EXPECT_NE(texture, nullptr);
        return texture;
    }

    void AddText(int32_t x, int32_t y, const wchar_t* text, const float* colour) {
        Corvane::HostString string;
        string.SetWide(text);
        driver->AddText(x, y, &string, colour);
    }
};

// One channel of a quad over the clear colour, as the blend rule says:
// opaque above 0.99 (as floats: 0.99 itself blends), else mixed by alpha;
// rounded to nearest.
uint8_t Blended(double source, float alpha, uint8_t under) {
    const double out = alpha > 0.99f ? source : under / 255.0 * (1 - alpha) + source * alpha;
    return uint8_t(std::lround(out * 255));
}

class QuadAlpha : public OverlayPasses, public testing::WithParamInterface<float> {};

TEST_P(QuadAlpha, ReplacesOrBlendsThePicture) {
    const float alpha = GetParam();
    const float colour[4] = {1.0f, 0.5f, 0.0f, alpha};
    driver->AddQuad(100, 100, 10, 10, nullptr, colour, 0, 0, 0, 0);
    driver->RenderFrame();
    const Bgr expected{Blended(0.0, alpha, kClear[0]), Blended(0.5, alpha, kClear[1]),
                       Blended(1.0, alpha, kClear[2])};
    EXPECT_EQ(Surface().ClientPixel(105, 105), expected);
    EXPECT_EQ(Surface().ClientPixel(110, 105), kClear);
}

// 1 and 0.99: opaque and the most opaque blend; 0: the picture stays.
INSTANTIATE_TEST_SUITE_P(Alphas, QuadAlpha, testing::Values(1.0f, 0.99f, 0.5f, 0.0f));

TEST_F(OverlayPasses, OverbrightAndNaNColoursSaturatePerChannel) {
    const float colour[4] = {3.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f};
    driver->AddQuad(100, 100, 10, 10, nullptr, colour, 0, 0, 0, 0);
    driver->RenderFrame();
    EXPECT_EQ(Surface().ClientPixel(105, 105), (Bgr{0, 0, 255}));
}

struct Area {
    const char* name;
    uint32_t x, y, width, height;
    // The client pixels expected covered, half-open; empty for none.
    uint32_t left, top, right, bottom;
};

class QuadArea : public OverlayPasses, public testing::WithParamInterface<Area> {};

TEST_P(QuadArea, CoversItsClientPixelsOnly) {
    const Area& a = GetParam();
    const float magenta[4] = {1, 0, 1, 1};
    // Over the text, so that nothing is drawn over it.
    driver->AddQuadOverText(a.x, a.y, a.width, a.height, nullptr, magenta, 0, 0, 0, 0);
    driver->RenderFrame();
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const bool covered = x >= a.left && x < a.right && y >= a.top && y < a.bottom;
            const bool inBadge = x + 128 >= kWidth && y < 128;
            if (covered) {
                ASSERT_EQ(Surface().ClientPixel(x, y), (Bgr{255, 0, 255})) << x << "," << y;
            } else if (!inBadge) {
                ASSERT_EQ(Surface().ClientPixel(x, y), kClear) << x << "," << y;
            }
        }
}

constexpr uint32_t Minus(uint32_t value) { return 0u - value; }

INSTANTIATE_TEST_SUITE_P(
    Areas, QuadArea,
    testing::Values(
        Area{"RightIsLeftPlusWidth", 10, 40, 20, 5, 10, 40, 30, 45},
        Area{"ClippedAtTheRightAndBottom", 790, 595, 100, 100, 790, 595, 800, 600},
        Area{"LeftOfTheClientFromColumn0", Minus(10), 40, 30, 5, 0, 40, 20, 45},
        Area{"AboveTheClientNothing", 50, Minus(10), 30, 30, 0, 0, 0, 0},
        Area{"Empty", 50, 50, 0, 0, 0, 0, 0, 0},
        // Corners that wrapped around: no walk over billions of pixels.
        Area{"RightWrappedBelowLeft", 5, 5, 0xFFFFFFFF, 10, 0, 0, 0, 0},
        Area{"BottomWrappedBelowTop", 5, 5, 10, 0xFFFFFFFF, 0, 0, 0, 0},
        Area{"AllOfTheCoordinateRange", 0x80000000, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, kWidth,
             kHeight}),
    [](const auto& info) { return info.param.name; });

// A 5 x 5 texture whose texel (column c, row r) has red 50c and green 50r:
// [0, 1) covers columns and rows 0 to 3, a quarter each.
TEST_F(OverlayPasses, TexturesMapFromTheQuadsCornersAlsoWhenClipped) {
    std::vector<float> rgba;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            rgba.insert(rgba.end(), {column * 50 / 255.0f, row * 50 / 255.0f, 0.0f, 1.0f});
    host::Image image(5, 5, rgba);
    const float white[4] = {1, 1, 1, 1};
    // 32 x 32 from column -8: steps of 1/32 in u and v are exact.
    driver->AddQuad(Minus(8), 100, 32, 32, MakeTexture(image), white, 0, 0, 1, 1);
    driver->RenderFrame();
    for (uint32_t row = 0; row < 32; ++row)
        for (uint32_t x = 0; x < 24; ++x) {
            const Bgr expected{0, uint8_t(row / 8 * 50), uint8_t((x + 8) / 8 * 50)};
            ASSERT_EQ(Surface().ClientPixel(x, 100 + row), expected) << x << "," << row;
        }
    EXPECT_EQ(Surface().ClientPixel(24, 100), kClear);
}

// Quads of one texture are drawn together, textures in address order (no
// texture first), each texture's quads in call order.
TEST_F(OverlayPasses, QuadsGoByTextureThenCallOrder) {
    host::Image redImage(1, 1, {1, 0, 0, 1}), greenImage(1, 1, {0, 1, 0, 1});
    Corvane::IGraphicsDrvTexture* red = MakeTexture(redImage);
    Corvane::IGraphicsDrvTexture* green = MakeTexture(greenImage);
    struct Call {
        Corvane::IGraphicsDrvTexture* texture;
        uint32_t left, right;
        float colour[4];
        Bgr drawn;
    };
    const std::vector<Call> calls{
        {red, 100, 140, {1, 1, 1, 1}, {0, 0, 255}},
        {green, 120, 160, {1, 1, 1, 1}, {0, 255, 0}},
        {red, 110, 130, {0.2f, 0.2f, 0.2f, 1}, {0, 0, 51}},
        {nullptr, 90, 170, {0, 0, 1, 1}, {255, 0, 0}},
    };
    for (const Call& call : calls)
        driver->AddQuad(call.left, 200, call.right - call.left, 10, call.texture, call.colour, 0,
                        0, 1, 1);
    driver->RenderFrame();

    std::vector<Call> order = calls;
    std::stable_sort(order.begin(), order.end(), [](const Call& a, const Call& b) {
        return std::less<>()(a.texture, b.texture);
    });
    std::vector<Bgr> expected(kWidth, kClear);
    for (const Call& call : order)
        std::fill(expected.begin() + call.left, expected.begin() + call.right, call.drawn);
    for (uint32_t x = 80; x < 180; ++x) EXPECT_EQ(Surface().ClientPixel(x, 205), expected[x]) << x;
}

// The fake font draws each character as a solid box 5 wide and 10 high,
// one pixel right of the pen, from 2 rows above the queued position.
TEST_F(OverlayPasses, QuadsUnderTheTextThenTextThenQuadsOverIt) {
    const float yellow[4] = {1, 1, 0, 1}, red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
    AddText(300, 300, L"AB", yellow);
    driver->AddQuadOverText(300, 300, 3, 4, nullptr, blue, 0, 0, 0, 0);
    driver->AddQuad(290, 290, 30, 30, nullptr, red, 0, 0, 0, 0);
    driver->RenderFrame();
    EXPECT_EQ(Surface().ClientPixel(295, 300), (Bgr{0, 0, 255}));    // under quad alone
    EXPECT_EQ(Surface().ClientPixel(304, 300), (Bgr{0, 255, 255}));  // text over it
    EXPECT_EQ(Surface().ClientPixel(301, 298), (Bgr{0, 255, 255}));  // the text's top row
    EXPECT_EQ(Surface().ClientPixel(302, 301), (Bgr{255, 0, 0}));    // over quad on both
}

TEST_F(OverlayPasses, TextItemsInOrderThenTheCaptionCentredOverTheBadge) {
    const float orange[4] = {1.0f, 0.5f, 0.25f, 0.0f}, blue[4] = {0, 0, 1, 1};
    AddText(10, 20, L"first", orange);
    AddText(-5, 7, L"second", blue);
    driver->RenderFrame();

    // 14 characters of 7 pixels; centred as if 20 pixels narrower.
    const int32_t captionWidth = 14 * 7;
    const int32_t captionX = int32_t(kWidth) - 128 + (128 - (captionWidth - 20)) / 2;
    const auto& texts = Surface().texts;
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, L"first");
    EXPECT_EQ(texts[0].x, 10);
    EXPECT_EQ(texts[0].y, 18);
    EXPECT_EQ(texts[0].colour, 255u | 127u << 8 | 63u << 16);  // alpha plays no part
    EXPECT_EQ(texts[1].text, L"second");
    EXPECT_EQ(texts[1].x, -5);
    EXPECT_EQ(texts[1].y, 5);
    EXPECT_EQ(texts[1].colour, 255u << 16);
    EXPECT_EQ(texts[2].text, L"Raytracing(Sw)");
    EXPECT_EQ(texts[2].x, captionX);
    EXPECT_EQ(texts[2].y, 73);
    EXPECT_EQ(texts[2].colour, 0xFFFFFFu);
}

TEST_F(OverlayPasses, NoCaptionWithoutTextItems) {
    const float white[4] = {1, 1, 1, 1};
    driver->AddQuad(10, 10, 5, 5, nullptr, white, 0, 0, 0, 0);
    driver->RenderFrame();
    EXPECT_TRUE(Surface().texts.empty());
}

TEST_F(OverlayPasses, TextAtTheTopOfTheCoordinateRangeIsNotWrappedAround) {
    const float white[4] = {1, 1, 1, 1};
    AddText(0, std::numeric_limits<int32_t>::min(), L"x", white);
    driver->RenderFrame();
    ASSERT_FALSE(Surface().texts.empty());
    EXPECT_EQ(Surface().texts[0].y, std::numeric_limits<int32_t>::min());
}

// The badge's pixel at (i, j) of its square, as its quad maps the picture:
// u = i / 128 and v = 1 - j / 128 (exact in floats), repeated into [0, 1)
// and scaled by 127; picture row 0 is its bottom.
Bgr BadgePixel(const std::vector<uint8_t>& picture, uint32_t i, uint32_t j, Bgr under) {
    const uint32_t column = 127 * i / 128;
    const uint32_t row = j == 0 ? 0 : 127 * (128 - j) / 128;
    const uint8_t* texel = &picture[(size_t{row} * 128 + column) * 4];
    const float alpha = texel[3] / 255.0f;
    return {Blended(texel[2] / 255.0, alpha, under[0]), Blended(texel[1] / 255.0, alpha, under[1]),
            Blended(texel[0] / 255.0, alpha, under[2])};
}

// Within one step of the exact value: the driver works in floats.
bool Near(Bgr a, Bgr b) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(int(a[k]) - int(b[k])) > 1) return false;
    return true;
}

TEST_F(OverlayPasses, TheBadgeSitsInTheTopRightCornerEveryFrame) {
    const std::vector<uint8_t> picture = DrawBadgeImage();
    for (const uint32_t width : {kWidth, 1000u}) {
        machine.LastWindow()->clientSize = {width, 700};
        BeginScene(0.2f, 0.4f, 0.6f);
        // Frames without a new recording draw the badge once each, not once
        // more per frame.
        for (int frame = 0; frame < 3; ++frame) driver->RenderFrame();
        EXPECT_TRUE(driver->RecordedFrame().quadsUnderText.empty());
        int opaque = 0;
        for (uint32_t j = 0; j < 128; ++j)
            for (uint32_t i = 0; i < 128; ++i) {
                const Bgr drawn = Surface().ClientPixel(width - 128 + i, j);
                ASSERT_TRUE(Near(drawn, BadgePixel(picture, i, j, kClear))) << i << "," << j;
                opaque += drawn != kClear;
            }
        EXPECT_GT(opaque, 128 * 128 / 4);
        EXPECT_EQ(Surface().ClientPixel(width - 129, 50), kClear);
        EXPECT_EQ(Surface().ClientPixel(width - 64, 128), kClear);
    }
}

// ReleaseTextures frees the host's textures, not the driver's own: the
// badge (and the floor) read the same texels afterwards.
TEST_F(OverlayPasses, TheBuiltInTexturesSurviveReleaseTextures) {
    const auto badge = [&] {
        std::vector<Bgr> pixels;
        for (uint32_t j = 0; j < 128; ++j)
            for (uint32_t i = 0; i < 128; ++i)
                pixels.push_back(Surface().ClientPixel(kWidth - 128 + i, j));
        return pixels;
    };
    BeginScene(0.2f, 0.4f, 0.6f);
    driver->RenderFrame();
    const std::vector<Bgr> before = badge();
    driver->ReleaseTextures();
    driver->RenderFrame();
    EXPECT_EQ(badge(), before);
}

} // namespace

} // namespace rt
