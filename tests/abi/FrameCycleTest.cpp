// A whole frame cycle as a host runs it, through the exports and slot
// numbers only, on the Linux backend without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>


#include "Slots.h"
#include "host/Array.h"
#include "host/PluginLibrary.h"
#include "host/Services.h"
#include "sdk/HostString.h"
#include "tests/common/OverlayCensus.h"
#include "tests/common/TempFolder.h"

namespace {

using Bool = bool;

using namespace driver_slot;

// Blue, green, red bytes of the clear colour (0.25, 0.5, 1.0): each channel
// times 255, truncated.
constexpr uint8_t kBlue = 255, kGreen = 127, kRed = 63;

class FrameCycle : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Whatever display the test machine has, this test runs headless:
        // the warning box must not wait for a user.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }

    FrameCycle() {
        services.screenshotFolder = folder.wstring() + L"/";
        library.initPlugins(&services);
        driver = services.Drivers().front();
    }

    void Initialize() {
        CorvaneC_SDK_105::HostString error;
        CallSlot<void>(driver, kInitialize, static_cast<void*>(nullptr), Bool{false},
                       static_cast<void*>(&error));
        ASSERT_STREQ(error.GetUTF8(), "");
    }

    void BeginScene(const float (&clear)[3] = kClearColour) {
        const float orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const float eye[3] = {0, 0, 5};
        CallSlot<void>(driver, kBeginScene, orientation, eye, 0.1f, 100.f, 0.8f, clear,
                       uintptr_t{0}, uintptr_t{0}, 1.f, uintptr_t{0}, Bool{false});
    }

    // The one screenshot file in the folder; empty if there is not exactly one.
    std::vector<uint8_t> Screenshot() {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path());
        if (files.size() != 1) return {};
        std::ifstream in(files[0], std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // MeasureText answers width, then height.
    std::pair<uint32_t, uint32_t> Measure(const wchar_t* text) {
        CorvaneC_SDK_105::HostString string;
        string.SetWide(text);
        uint32_t width = 0, height = 0;
        CallSlot<void>(driver, kMeasureText, static_cast<void*>(&string), &width, &height);
        return {width, height};
    }

    static constexpr float kClearColour[3] = {0.25f, 0.5f, 1.0f};

    PluginLibrary library{PLUGIN_PATH};
    // Declared before the host, whose drivers go first.
    TempFolder temporary;
    std::filesystem::path folder = temporary.path;
    host::Services services;
    void* driver = nullptr;
};

TEST_F(FrameCycle, RendersTheClearColourIntoScreenshotAndReadback) {
    Initialize();
    EXPECT_NE(CallSlot<void*>(driver, kGetWindowHandle), nullptr);
    const uint32_t width = CallSlot<uint32_t>(driver, kGetWidth);
    const uint32_t height = CallSlot<uint32_t>(driver, kGetHeight);
    ASSERT_GE(width, 16u);
    ASSERT_GE(height, 16u);

    for (int frame = 0; frame < 3; ++frame) {
        BeginScene();
        CallSlot<void>(driver, kRenderFrame);
        CallSlot<void>(driver, kPresent);
    }
    CallSlot<void>(driver, kTakeScreenshot);

    // One 24-bit bitmap of the client area named by a GUID, every pixel the
    // clear colour but the corner badge's square at the top right.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().size(), 38u + 4u);
    const std::vector<uint8_t> file = Screenshot();
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    ASSERT_EQ(file.size(), 54u + size_t{rowBytes} * height);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(file[28], 24);
    const auto inBadge = [&](uint32_t x, uint32_t bottomUpRow) {
        return x + 128 >= width && bottomUpRow + 128 >= height;
    };
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            if (inBadge(x, y)) continue;
            const uint8_t* pixel = &file[54 + size_t{y} * rowBytes + x * 3];
            ASSERT_EQ(pixel[0], kBlue);
            ASSERT_EQ(pixel[1], kGreen);
            ASSERT_EQ(pixel[2], kRed);
        }

    // The read-back holds the lower-left block, bottom row first.
    const uint8_t* readback = CallSlot<const uint8_t*>(driver, kReadPixels);
    ASSERT_NE(readback, nullptr);
    const uint32_t readbackWidth = width / 16 * 16, readbackHeight = height / 16 * 16;
    for (uint32_t y = 0; y < readbackHeight; ++y)
        for (uint32_t x = 0; x < readbackWidth; ++x) {
            if (inBadge(x, y)) continue;
            const uint8_t* pixel = readback + (size_t{y} * readbackWidth + x) * 3;
            ASSERT_EQ(pixel[0], kBlue) << x << "," << y;
            ASSERT_EQ(pixel[1], kGreen) << x << "," << y;
            ASSERT_EQ(pixel[2], kRed) << x << "," << y;
        }

    CallSlot<void>(driver, kShutdown);
    EXPECT_EQ(CallSlot<void*>(driver, kGetWindowHandle), nullptr);
    EXPECT_EQ(CallSlot<uint32_t>(driver, kGetWidth), width);
    // The host's Services releases the driver (slot 0) when it goes.
}

TEST_F(FrameCycle, MeasuresTextInTheOverlayFont) {
    Initialize();
    EXPECT_EQ(Measure(L""), std::make_pair(0u, 12u));
    const auto [latin, latinHeight] = Measure(L"Hello");
    EXPECT_GT(latin, 20u);
    EXPECT_LT(latin, 60u);
    EXPECT_EQ(latinHeight, 12u);
    // Greek capital omega, beyond the ANSI code page.
    EXPECT_GT(Measure(L"\u03A9").first, 4u);
}

// Red text over black: its pixels are shades of red, near where it was
// queued; the badge's opaque pixels fill much of the top-right square, with
// the white caption over it.
TEST_F(FrameCycle, TextAndTheCornerBadgeAppearInTheScreenshot) {
    Initialize();
    const uint32_t width = CallSlot<uint32_t>(driver, kGetWidth);
    const uint32_t height = CallSlot<uint32_t>(driver, kGetHeight);
    ASSERT_GE(width, 256u);
    ASSERT_GE(height, 256u);
    const float black[3] = {0, 0, 0};
    BeginScene(black);
    CorvaneC_SDK_105::HostString text;
    text.SetWide(L"Hello");
    const float red[4] = {1, 0, 0, 1};
    const int32_t textX = 20, textY = 30;
    CallSlot<void>(driver, kAddText, textX, textY, static_cast<void*>(&text), red);
    CallSlot<void>(driver, kRenderFrame);
    CallSlot<void>(driver, kTakeScreenshot);

    const std::vector<uint8_t> file = Screenshot();
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    ASSERT_EQ(file.size(), 54u + size_t{rowBytes} * height);
    const auto pixelAt = [&](uint32_t x, uint32_t y) {
        return &file[54 + size_t{height - 1 - y} * rowBytes + x * 3];
    };
    const uint32_t textWidth = Measure(L"Hello").first;
    const OverlayCensus census =
        CountOverlayPixels(width, height, textX, textY, textWidth, pixelAt);
    EXPECT_GT(census.textPixels, 20);
    EXPECT_GT(census.fullRed, 0);
    EXPECT_GT(census.badgePixels, 128 * 128 / 4);
    EXPECT_EQ(census.strays, 0);
}

TEST_F(FrameCycle, TheCurrentVideoModeDescribesItself) {
    host::Array<void*> modes;
    CallSlot<void>(driver, kEnumerateVideoModes, Bool{true}, static_cast<void*>(&modes));
    ASSERT_EQ(modes.elements.size(), 1u);
    void* mode = modes.elements[0];
    const uint32_t width = CallSlot<uint32_t>(mode, video_mode_slot::kGetPixelWidth);
    const uint32_t height = CallSlot<uint32_t>(mode, video_mode_slot::kGetPixelHeight);
    CorvaneC_SDK_105::HostString text;
    CallSlot<void>(mode, video_mode_slot::kDescribe, static_cast<void*>(&text));
    const std::string expectedStart = std::to_string(width) + "x" + std::to_string(height) + " ";
    EXPECT_EQ(std::string(text.GetUTF8()).rfind(expectedStart, 0), 0u) << text.GetUTF8();
    CallSlot<void>(mode, video_mode_slot::kRelease);
}

} // namespace
