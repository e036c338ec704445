// The modes offered to the host: filters, the display's test, and the order
// from most to least demanding.
#include "driver/VideoMode.h"
#include "host/Array.h"
#include "tests/common/DriverFixture.h"

namespace rt {

namespace {

using platform::DisplayMode;

class VideoModes : public DriverFixture {
protected:
    // The driver fills the list with new modes, and the test owns them and releases each one.
    ~VideoModes() override {
        for (void* mode : list.elements) static_cast<Corvane::IVideoMode*>(mode)->Release();
    }

    // Reads each mode back through the interface so that whole lists can be compared.
    std::vector<DisplayMode> Listed() {
        std::vector<DisplayMode> modes;
        for (void* element : list.elements) {
            auto* mode = static_cast<Corvane::IVideoMode*>(element);
            modes.push_back({mode->GetPixelWidth(), mode->GetPixelHeight(),
                             mode->GetBitsPerPixel(), mode->GetRefreshRate()});
        }
        return modes;
    }

    host::Array<void*> list;
};

TEST_F(VideoModes, MostDemandingFirstWithoutModesBelowTheLimits) {
    // Each mode left out falls below one limit: width under 800, height under 600, 8 bits per
    // pixel, or 56 Hz. The rest sort by size first, then by bits per pixel.
    machine.displayModes = {{1280, 720, 32, 60}, {640, 480, 32, 60},   {1920, 1080, 16, 60},
                            {1024, 768, 32, 56}, {1920, 1080, 32, 60}, {1024, 768, 8, 60},
                            {800, 599, 32, 60},  {799, 600, 32, 60}};
    driver->EnumerateVideoModes(false, &list);
    EXPECT_EQ(Listed(), (std::vector<DisplayMode>{
                            {1920, 1080, 32, 60}, {1920, 1080, 16, 60}, {1280, 720, 32, 60}}));
}

TEST_F(VideoModes, HigherRefreshSortsFirst) {
    // When size and bits are equal, 75 Hz comes before 60 Hz.
    machine.displayModes = {{1024, 768, 16, 60}, {1024, 768, 16, 75}};
    driver->EnumerateVideoModes(false, &list);
    EXPECT_EQ(Listed(),
              (std::vector<DisplayMode>{{1024, 768, 16, 75}, {1024, 768, 16, 60}}));
}

TEST_F(VideoModes, ModesTheDisplayRejectsAreLeftOutAndRepeatsKept) {
    machine.displayModes = {{800, 600, 32, 60}, {1600, 1200, 32, 60}, {800, 600, 32, 60}};
    // The display's test rejects 1600x1200, while identical modes that pass are both listed, not
    // merged.
    machine.modesFailingTest = {{1600, 1200, 32, 60}};
    driver->EnumerateVideoModes(false, &list);
    EXPECT_EQ(Listed(), (std::vector<DisplayMode>{{800, 600, 32, 60}, {800, 600, 32, 60}}));
}

TEST_F(VideoModes, CurrentOnlyGivesExactlyTheCurrentModeUnfiltered) {
    machine.displayModes = {{1920, 1080, 32, 60}};
    // The current mode would fail every filter, yet it is listed as it stands, and the display
    // mode list is ignored.
    machine.currentMode = DisplayMode{640, 480, 8, 56};
    driver->EnumerateVideoModes(true, &list);
    EXPECT_EQ(Listed(), (std::vector<DisplayMode>{{640, 480, 8, 56}}));
}

TEST_F(VideoModes, WithoutACurrentModeTheListIsEmptied) {
    machine.displayModes = {{1920, 1080, 32, 60}};
    driver->EnumerateVideoModes(false, &list);
    ASSERT_EQ(list.elements.size(), 1u);
    // The listed mode is released before its slot is reused, so nothing leaks.
    static_cast<Corvane::IVideoMode*>(list.elements[0])->Release();
    list.elements.clear();
    list.elements.push_back(nullptr);  // whatever the host had in it

    // With no current mode, the list is cleared, not appended to.
    driver->EnumerateVideoModes(true, &list);
    EXPECT_TRUE(list.elements.empty());
}

TEST_F(VideoModes, NullListIsHarmless) {
    machine.displayModes = {{1920, 1080, 32, 60}};
    machine.currentMode = DisplayMode{1920, 1080, 32, 60};
    // A null list is ignored in both branches.
    driver->EnumerateVideoModes(false, nullptr);
    driver->EnumerateVideoModes(true, nullptr);
    // The driver still answers: the next list is whole and nothing leaked
    // into it from the calls without one.
    driver->EnumerateVideoModes(false, &list);
    EXPECT_EQ(Listed(), (std::vector<DisplayMode>{{1920, 1080, 32, 60}}));
}

TEST(VideoMode, DescribesItselfAndAnswersNoAntialiasing) {
    // Made on the heap and freed by Release, as the host would do.
    auto* mode = new RaytracingDrv::VideoMode({800, 600, 16, 60});
    Corvane::HostString text;
    mode->Describe(&text);
    EXPECT_STREQ(text.GetUTF8(), "800x600 16bpp 60Hz NoAA");
    EXPECT_EQ(mode->GetAntialiasing(), 0u);
    // A null target is ignored.
    mode->Describe(nullptr);
    mode->Release();
}

TEST(VideoMode, DefaultsTo800x600At32BitsAnd60Hz) {
    auto* mode = new RaytracingDrv::VideoMode();
    Corvane::HostString text;
    mode->Describe(&text);
    EXPECT_STREQ(text.GetUTF8(), "800x600 32bpp 60Hz NoAA");
    mode->Release();
}

} // namespace

} // namespace rt
