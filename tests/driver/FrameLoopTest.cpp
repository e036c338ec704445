// One frame: messages, resizes, the clear colour, the read-back size, and
// showing the picture.
#include "tests/common/DriverFixture.h"

namespace rt {

namespace {

using platform::Size;

class FrameLoop : public DriverFixture {
protected:
    void SetUp() override { Open(); }

    fake::WindowState& Window() { return *machine.LastWindow(); }
    fake::SurfaceState& Surface() { return *machine.LastSurface(); }

    // Every pixel of the surface but the corner badge's 128 x 128 square at
    // the top right holds blue, green, red as given.
    bool AllPixelsAre(uint8_t blue, uint8_t green, uint8_t red) {
        const auto& pixels = Surface().pixels;
        const uint32_t width = Surface().size.width, height = Surface().size.height;
        for (uint32_t row = 0; row < height; ++row)
            for (uint32_t x = 0; x < width; ++x) {
                if (InBadge(width, x, height - 1 - row)) continue;
                const uint8_t* pixel = &pixels[(size_t{row} * width + x) * 4];
                if (pixel[0] != blue || pixel[1] != green || pixel[2] != red) return false;
            }
        return true;
    }

    static bool InBadge(uint32_t width, uint32_t x, uint32_t clientY) {
        return x + 128 >= width && clientY < 128;
    }
};

TEST_F(FrameLoop, FillsTheClientAreaWithTheClearColour) {
    BeginScene(1.0f, 0.5f, 0.0f);
    driver->RenderFrame();
    EXPECT_EQ(machine.pumps, 1);
    EXPECT_TRUE(AllPixelsAre(0, 127, 255));
}

TEST_F(FrameLoop, PresentShowsTheLastFrameAtTheClientSize) {
    BeginScene(0.0f, 0.0f, 1.0f);
    driver->RenderFrame();
    driver->Present();
    driver->Present();
    EXPECT_EQ(Window().presents, 2);
    EXPECT_EQ(Window().presentedSize, (Size{800, 600}));
    EXPECT_EQ(Window().presentedPixels, Surface().pixels);
}

TEST_F(FrameLoop, FollowsAResizeOfTheClientArea) {
    driver->RenderFrame();
    Window().clientSize = {1000, 700};
    BeginScene(0.0f, 1.0f, 0.0f);
    driver->RenderFrame();

    EXPECT_EQ(Surface().size, (Size{1000, 700}));
    EXPECT_EQ(machine.Count("create surface"), 2);
    EXPECT_EQ(driver->GetWidth(), 1000u);
    EXPECT_EQ(driver->GetHeight(), 700u);
    EXPECT_TRUE(AllPixelsAre(0, 255, 0));

    // The read-back is the lower-left 992 x 688 block, bottom row first:
    // every pixel of it outside the badge holds the picture.
    const uint8_t* readback = driver->ReadPixels();
    ASSERT_NE(readback, nullptr);
    for (uint32_t row = 0; row < 688; ++row)
        for (uint32_t x = 0; x < 992; ++x) {
            if (InBadge(1000, x, 699 - row)) continue;
            const uint8_t* pixel = readback + (size_t{row} * 992 + x) * 3;
            ASSERT_EQ(pixel[0], 0) << x << "," << row;
            ASSERT_EQ(pixel[1], 255) << x << "," << row;
            ASSERT_EQ(pixel[2], 0) << x << "," << row;
        }
}

TEST_F(FrameLoop, AMinimisedWindowTouchesNothing) {
    BeginScene(1.0f, 1.0f, 1.0f);
    driver->RenderFrame();
    Surface().pixels[0] = 7;  // a mark the next frame would paint over
    Window().minimised = true;
    Window().clientSize = {0, 0};
    driver->RenderFrame();

    EXPECT_EQ(machine.pumps, 2);
    EXPECT_EQ(machine.Count("create surface"), 1);
    EXPECT_EQ(Surface().pixels[0], 7);
    EXPECT_EQ(driver->GetWidth(), 800u);
    driver->Present();
    EXPECT_EQ(Window().presentedPixels[0], 7);
}

TEST_F(FrameLoop, AnEmptyClientAreaDrawsNothingUntilItGrowsAgain) {
    driver->RenderFrame();
    Window().clientSize = {800, 0};
    driver->RenderFrame();
    EXPECT_EQ(driver->GetHeight(), 600u);
    EXPECT_FALSE(Surface().open);

    // Back at the size it had before: the released buffer is made anew.
    Window().clientSize = {800, 600};
    BeginScene(1.0f, 0.0f, 0.0f);
    driver->RenderFrame();
    EXPECT_TRUE(Surface().open);
    EXPECT_EQ(Surface().size, (Size{800, 600}));
    EXPECT_TRUE(AllPixelsAre(0, 0, 255));
}

TEST_F(FrameLoop, AFailedResizeIsTriedAgainNextFrame) {
    driver->RenderFrame();
    Window().clientSize = {1000, 700};
    machine.refuseSurface = platform::SurfaceFailure::Bitmap;
    driver->RenderFrame();
    EXPECT_EQ(driver->GetWidth(), 800u);

    machine.refuseSurface = platform::SurfaceFailure::None;
    driver->RenderFrame();
    EXPECT_EQ(driver->GetWidth(), 1000u);
    EXPECT_EQ(Surface().size, (Size{1000, 700}));
}

class ReadbackWidth : public FrameLoop, public testing::WithParamInterface<uint32_t> {};

// Pixel (x, memory row y) holds (x, y, x ^ y); the read-back must hold the
// lower-left block in rows of W x 3 bytes, W the width rounded down to 16.
TEST_P(ReadbackWidth, HoldsTheLowerLeftBlockRoundedDownTo16) {
    const uint32_t clientWidth = GetParam();
    const uint32_t width = clientWidth / 16 * 16;
    Window().clientSize = {clientWidth, 37};
    driver->RenderFrame();
    auto& pixels = Surface().pixels;
    for (uint32_t y = 0; y < 37; ++y)
        for (uint32_t x = 0; x < clientWidth; ++x) {
            uint8_t* pixel = &pixels[(y * clientWidth + x) * 4];
            pixel[0] = uint8_t(x);
            pixel[1] = uint8_t(y);
            pixel[2] = uint8_t(x ^ y);
        }

    const uint8_t* readback = driver->ReadPixels();
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* copied = readback + (y * width + x) * 3;
            ASSERT_EQ(copied[0], uint8_t(x)) << x << "," << y;
            ASSERT_EQ(copied[1], uint8_t(y)) << x << "," << y;
            ASSERT_EQ(copied[2], uint8_t(x ^ y)) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Widths, ReadbackWidth, testing::Values(815u, 816u, 47u));

TEST_F(FrameLoop, AfterShutdownNothingTouchesTheReleasedBuffers) {
    BeginScene(0.0f, 0.0f, 1.0f);
    driver->RenderFrame();
    const uint8_t* before = driver->ReadPixels();
    driver->Shutdown();

    driver->RenderFrame();
    driver->Present();
    driver->TakeScreenshot();
    EXPECT_EQ(driver->ReadPixels(), before);
    EXPECT_EQ(before[0], 255);
    EXPECT_EQ(machine.pumps, 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// The read-back is still sized for the old window; copying it from the new,
// smaller frame buffer would read past its end.
TEST_F(FrameLoop, ReadPixelsAfterReopeningSmallerLeavesTheReadbackAsItWas) {
    Window().clientSize = {1000, 700};
    BeginScene(1.0f, 0.0f, 0.0f);
    driver->RenderFrame();
    const uint8_t* before = driver->ReadPixels();
    Open();  // 800 x 600, not rendered yet
    EXPECT_EQ(driver->ReadPixels(), before);
    EXPECT_EQ(before[992 * 688 * 3 - 1], 255);
}

using BeforeInitialize = DriverFixture;

TEST_F(BeforeInitialize, FrameOperationsDoNothing) {
    driver->RenderFrame();
    driver->Present();
    driver->TakeScreenshot();
    EXPECT_EQ(driver->ReadPixels(), nullptr);
    EXPECT_EQ(machine.pumps, 0);
    EXPECT_TRUE(machine.events.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

} // namespace

} // namespace rt
