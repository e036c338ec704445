// A whole frame cycle as a host runs it, through the exports and slot
// numbers only, on the Linux backend without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/Array.h"
#include "host/PluginLibrary.h"
#include "host/Services.h"
#include "sdk/HostString.h"

namespace {

using Bool = bool;

// Slots of IGraphicsDrv and IVideoMode.
enum : size_t {
    kInitialize = 12, kShutdown = 13, kEnumerateVideoModes = 14, kGetWindowHandle = 15,
    kGetWidth = 16, kGetHeight = 17, kBeginScene = 39, kRenderFrame = 40, kPresent = 41,
    kTakeScreenshot = 44, kReadPixels = 45
};
enum : size_t { kModeRelease = 0, kModeWidth = 1, kModeHeight = 2, kModeDescribe = 6 };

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
        folder = std::filesystem::temp_directory_path() /
                 ("frame-cycle-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        services.screenshotFolder = folder.wstring() + L"/";
        library.initPlugins(&services);
        driver = services.Drivers().front();
    }

    ~FrameCycle() override { std::filesystem::remove_all(folder); }

    void BeginScene() {
        const float orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const float eye[3] = {0, 0, 5};
        const float clear[3] = {0.25f, 0.5f, 1.0f};
        CallSlot<void>(driver, kBeginScene, orientation, eye, 0.1f, 100.f, 0.8f, clear,
                       uintptr_t{0}, uintptr_t{0}, 1.f, uintptr_t{0}, Bool{false});
    }

    PluginLibrary library{PLUGIN_PATH};
    std::filesystem::path folder;
    host::Services services;
    void* driver = nullptr;
};

TEST_F(FrameCycle, RendersTheClearColourIntoScreenshotAndReadback) {
    CorvaneC_SDK_105::HostString error;
    CallSlot<void>(driver, kInitialize, static_cast<void*>(nullptr), Bool{false},
                   static_cast<void*>(&error));
    ASSERT_STREQ(error.GetUTF8(), "");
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

    // One 24-bit bitmap of the client area, every pixel the clear colour.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().size(), 38u + 4u);
    std::ifstream in(files[0], std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    ASSERT_EQ(file.size(), 54u + size_t{rowBytes} * height);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(file[28], 24);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* pixel = &file[54 + size_t{y} * rowBytes + x * 3];
            ASSERT_EQ(pixel[0], kBlue);
            ASSERT_EQ(pixel[1], kGreen);
            ASSERT_EQ(pixel[2], kRed);
        }

    const uint8_t* readback = CallSlot<const uint8_t*>(driver, kReadPixels);
    ASSERT_NE(readback, nullptr);
    const size_t pixels = size_t{width / 16 * 16} * (height / 16 * 16);
    for (size_t i = 0; i < pixels; ++i) {
        ASSERT_EQ(readback[i * 3 + 0], kBlue) << i;
        ASSERT_EQ(readback[i * 3 + 1], kGreen) << i;
        ASSERT_EQ(readback[i * 3 + 2], kRed) << i;
    }

    CallSlot<void>(driver, kShutdown);
    EXPECT_EQ(CallSlot<void*>(driver, kGetWindowHandle), nullptr);
    EXPECT_EQ(CallSlot<uint32_t>(driver, kGetWidth), width);
    // The host's Services releases the driver (slot 0) when it goes.
}

TEST_F(FrameCycle, TheCurrentVideoModeDescribesItself) {
    host::Array<void*> modes;
    CallSlot<void>(driver, kEnumerateVideoModes, Bool{true}, static_cast<void*>(&modes));
    ASSERT_EQ(modes.elements.size(), 1u);
    void* mode = modes.elements[0];
    const uint32_t width = CallSlot<uint32_t>(mode, kModeWidth);
    const uint32_t height = CallSlot<uint32_t>(mode, kModeHeight);
    CorvaneC_SDK_105::HostString text;
    CallSlot<void>(mode, kModeDescribe, static_cast<void*>(&text));
    const std::string expectedStart = std::to_string(width) + "x" + std::to_string(height) + " ";
    EXPECT_EQ(std::string(text.GetUTF8()).rfind(expectedStart, 0), 0u) << text.GetUTF8();
    CallSlot<void>(mode, kModeRelease);
}

} // namespace
