// The Linux backend without a display: SDL's off-screen driver, memory
// surfaces and the FreeType overlay font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/Platform.h"
#include "platform/sdl/FreeTypeFont.h"
#include "platform/sdl/MemorySurface.h"

namespace {

using platform::Size;

// Blue, green, red, alpha of the surface's pixel at client (x, y).
const uint8_t* PixelAt(platform::Surface& surface, uint32_t width, uint32_t height, uint32_t x,
                       uint32_t y) {
    // Rows are stored bottom-up, so client row y is stored row height - 1 - y. In a 4 by 3
    // surface, pixel (0, 0) starts at byte (2 * 4 + 0) * 4 = 32, as the test below expects.
    return surface.Pixels() + (size_t{height - 1 - y} * width + x) * 4;
}

class SdlPlatform : public testing::Test {
protected:
    // SetUpTestSuite runs before any fixture of the suite is built, so the variable is set before
    // CreatePlatform runs. The last argument, 1, overwrites any value already there.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    // Each test builds its own platform when its fixture is constructed.
    std::unique_ptr<platform::Platform> platform = platform::CreatePlatform();
};

TEST_F(SdlPlatform, OpensAWindowWithAClientAreaOfItsSize) {
    // The off-screen driver must still report at least one monitor.
    ASSERT_FALSE(platform->Monitors().empty());
    platform::WindowDescription description;
    description.title = L"test";
    description.size = {800, 600};
    auto window = platform->OpenWindow(description);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->NativeHandle(), nullptr);
    // The brace list is in parentheses so the macro does not split it at its comma.
    EXPECT_EQ(window->ClientSize(), (Size{800, 600}));
    EXPECT_FALSE(window->IsMinimised());
    EXPECT_TRUE(window->OpenDrawingContext());

    platform::SurfaceFailure failure;
    // The surface is asked for at the client size and without a font. failure must come back as
    // None.
    auto surface = platform->CreateSurface(*window, 800, 600, nullptr, failure);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(failure, platform::SurfaceFailure::None);
    surface->Fill({0, 0, 800, 600}, 0x00FF8040);
    window->Present(*surface, 800, 600);
    // Present and PumpMessages carry no expectations; the test needs only that they return.
    platform->PumpMessages();
}

TEST_F(SdlPlatform, RefusesAnEmptySurface) {
    auto window = platform->OpenWindow({});
    ASSERT_NE(window, nullptr);
    // failure starts as None, so the check below shows that the failed call set it to Bitmap.
    platform::SurfaceFailure failure = platform::SurfaceFailure::None;
    // A width of 0 must yield no surface.
    EXPECT_EQ(platform->CreateSurface(*window, 0, 600, nullptr, failure), nullptr);
    EXPECT_EQ(failure, platform::SurfaceFailure::Bitmap);
}

TEST_F(SdlPlatform, GuidsDifferAndCarryVersion4) {
    const platform::Guid a = platform->NewGuid();
    const platform::Guid b = platform->NewGuid();
    // The two GUIDs are compared byte for byte over the whole structure.
    EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
    // The top four bits of data3 carry the version; 4 marks a random GUID.
    EXPECT_EQ(a.data3 >> 12, 4);
}

TEST_F(SdlPlatform, WarningsGoToStandardErrorWithoutADisplay) {
    // Capture must begin before the call, because the text goes straight to standard error.
    testing::internal::CaptureStderr();
    platform->ShowWarning(L"text", L"Caption");
    // The caption comes first, then ": ", then the text and a newline.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption: text\n");
}

TEST(MemorySurface, FillsInBottomUpRowsAndClips) {
    platform::sdl::MemorySurface surface(4, 3, nullptr);
    // Colours are 0x00BBGGRR: the low byte is red.
    surface.Fill({0, 0, 4, 3}, 0x000000);
    // The rectangle runs left, top, right, bottom, as the full rectangle {0, 0, 4, 3} above shows.
    // Its left edge of -5 is clipped to column 0.
    surface.Fill({-5, 0, 2, 1}, 0x00302010);  // top row, first two columns
    const uint8_t* topLeft = PixelAt(surface, 4, 3, 0, 0);
    EXPECT_EQ(topLeft, surface.Pixels() + 2 * 4 * 4);
    // 0x00302010 lands as blue 0x30, green 0x20 and red 0x10, in the surface's byte order.
    EXPECT_EQ(topLeft[0], 0x30);
    EXPECT_EQ(topLeft[1], 0x20);
    EXPECT_EQ(topLeft[2], 0x10);
    EXPECT_EQ(PixelAt(surface, 4, 3, 1, 0)[2], 0x10);
    // Column 2 lies past the rectangle's right edge of 2 and stays black.
    EXPECT_EQ(PixelAt(surface, 4, 3, 2, 0)[2], 0);
    // Row 1 lies below the one-row rectangle.
    EXPECT_EQ(PixelAt(surface, 4, 3, 0, 1)[2], 0);
}

class OverlayFont : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(font, nullptr); }

    // Every test fails in SetUp when the font cannot be opened, before anything dereferences the
    // null pointer.
    std::unique_ptr<platform::sdl::FreeTypeFont> font =
        platform::sdl::FreeTypeFont::Open({L"Microsoft Sans Serif", 12, 100});
};

TEST_F(OverlayFont, WidthsComeFromTheGlyphs) {
    // a, b and c are the space before the glyph, the glyph's inked width and the space after it;
    // their sum is the advance.
    platform::AbcWidths w{}, i{}, space{};
    ASSERT_TRUE(font->CharacterWidths('W', w));
    ASSERT_TRUE(font->CharacterWidths('i', i));
    ASSERT_TRUE(font->CharacterWidths(' ', space));
    EXPECT_GT(w.b, i.b);
    EXPECT_GT(w.a + w.b + w.c, i.a + i.b + i.c);
    // A space has no ink but still advances the pen.
    EXPECT_EQ(space.b, 0.0f);
    EXPECT_GT(space.a + space.b + space.c, 0.0f);
    // A 12-pixel face: no character is wider than two ems.
    EXPECT_LT(w.a + w.b + w.c, 24.0f);
}

// Characters beyond Latin-1 are measured by their code points: Greek capital
// omega, Cyrillic capital zhe, the euro sign.
TEST_F(OverlayFont, MeasuresCharactersBeyondLatin1) {
    // Each code point is passed as a 32-bit value, not as a UTF-16 unit.
    for (const uint32_t codePoint : {0x03A9u, 0x0416u, 0x20ACu}) {
        platform::AbcWidths widths{};
        ASSERT_TRUE(font->CharacterWidths(codePoint, widths)) << std::hex << codePoint;
        EXPECT_GT(widths.b, 2.0f) << std::hex << codePoint;
        EXPECT_GT(widths.a + widths.b + widths.c, 4.0f) << std::hex << codePoint;
    }
}

TEST_F(OverlayFont, DrawsTheColourOverATransparentBackground) {
    constexpr uint32_t kWidth = 64, kHeight = 24;
    platform::sdl::MemorySurface surface(kWidth, kHeight, font.get());
    // Black with alpha 0 is filled first, yet every pixel is expected below with alpha 255.
    surface.Fill({0, 0, int32_t(kWidth), int32_t(kHeight)}, 0x00000000);
    // The text is 3 characters long, starts at (2, 2) and is drawn in red, 0x000000FF.
    surface.WriteText(2, 2, L"Hxg", 3, 0x000000FF);  // red

    size_t full = 0, partial = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x) {
            const uint8_t* pixel = PixelAt(surface, kWidth, kHeight, x, y);
            ASSERT_EQ(pixel[0], 0) << "blue at " << x << "," << y;
            ASSERT_EQ(pixel[1], 0) << "green at " << x << "," << y;
            // Blue and green stay 0 and alpha 255 everywhere, so the text shows only in the red
            // byte.
            ASSERT_EQ(pixel[3], 255) << "alpha at " << x << "," << y;
            if (pixel[2] == 255) ++full;
            // Red strictly between 0 and 255 marks a blended edge pixel.
            if (pixel[2] > 0 && pixel[2] < 255) ++partial;
            // Nothing left of the pen or above the cell.
            if (x < 2 || y < 2) {
                ASSERT_EQ(pixel[2], 0) << x << "," << y;
            }
        }
    EXPECT_GT(full, 0u);
    EXPECT_GT(partial, 0u);  // anti-aliased edges
}

// The sanitizer build checks that no write leaves the surface.
TEST_F(OverlayFont, TextAcrossTheEdgesIsClipped) {
    platform::sdl::MemorySurface surface(8, 8, font.get());
    surface.Fill({0, 0, 8, 8}, 0);
    // A pixel counts as lit when its red byte is not 0.
    const auto lit = [&] {
        int count = 0;
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x) count += PixelAt(surface, 8, 8, x, y)[2] != 0;
        return count;
    };

    // Text 40 pixels above and to the left of the surface is expected not to reach it.
    surface.WriteText(-40, -40, L"WWWW", 4, 0x00FFFFFF);
    // At the ends of the coordinate range no position may overflow.
    constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
    surface.WriteText(kHighest, kHighest, L"WWWW", 4, 0x00FFFFFF);
    surface.WriteText(kLowest, kLowest, L"WWWW", 4, 0x00FFFFFF);
    EXPECT_EQ(lit(), 0);
    // Starting 4 pixels above the top edge, the glyphs' lower parts must reach the surface.
    surface.WriteText(4, -4, L"WWWW", 4, 0x00FFFFFF);
    EXPECT_GT(lit(), 0);
}

} // namespace
