// Opening the window in its four kinds, the size limits, failures, and
// closing again.
#include "driver/VideoMode.h"
#include "tests/common/DriverFixture.h"

namespace rt {

namespace {

using platform::DisplayMode;
using platform::Point;
using platform::Rect;
using platform::Size;
using platform::WindowFrame;

// Two 1920x1080 monitors side by side. Rectangles are left, top, right, bottom, as the taskbar's
// height of 1080 - 1040 = 40 shows.
constexpr Rect kLeftMonitor{0, 0, 1920, 1080};
constexpr Rect kRightMonitor{1920, 0, 3840, 1080};
constexpr Rect kBottomTaskbar{0, 1040, 1920, 1080};  // 40 high

// A mode the test owns, as the host would hold one from its list.
struct OwnedMode {
    // The mode lives on the heap and is released, not deleted, when the test ends, the way a host
    // holds modes from its list.
    explicit OwnedMode(DisplayMode mode) : mode(new RaytracingDrv::VideoMode(mode)) {}
    ~OwnedMode() { mode->Release(); }
    RaytracingDrv::VideoMode* mode;
};

// Index of the n-th (0-based) occurrence of an event, or -1.
long EventIndex(const fake::FakeSystem& machine, const std::string& event, int n = 0) {
    // n counts down at each match, so n = 1 returns the index of the second occurrence. The result
    // is -1 when there are fewer than n + 1 matches.
    for (size_t i = 0; i < machine.events.size(); ++i)
        if (machine.events[i] == event && n-- == 0) return static_cast<long>(i);
    return -1;
}

using Initialize = DriverFixture;

// With no mode and no desktop flag, the window is framed, has no position, and is 800x600. Its
// maximum tracking size is the first monitor only, not both: 1920 wide, and 1080 minus the
// 40-pixel taskbar gives 1040 high.
TEST_F(Initialize, FramedWindowAtTheDefaultPlaceLimitedByTheFirstMonitorLessTaskbar) {
    machine.monitors = {kLeftMonitor, kRightMonitor};
    machine.taskbar = kBottomTaskbar;
    Open();

    const fake::WindowState& window = *machine.LastWindow();
    EXPECT_EQ(window.title, L"Corvane_GraphicDrv_Raytracing_Window");
    EXPECT_EQ(window.description.frame, WindowFrame::Framed);
    EXPECT_FALSE(window.description.position.has_value());
    EXPECT_EQ(window.description.size, (Size{800, 600}));
    EXPECT_TRUE(window.hasDrawingContext);
    EXPECT_EQ(window.TrackingSizes().minimum, (Size{800, 600}));
    EXPECT_EQ(window.TrackingSizes().maximum, (Size{1920, 1040}));
    EXPECT_TRUE(machine.modeChanges.empty());

    // The handle the driver reports is the fake's window state. The driver's size and its drawing
    // surface follow the 800x600 client area.
    EXPECT_EQ(driver->GetWindowHandle(), machine.LastWindow());
    EXPECT_EQ(driver->GetWidth(), 800u);
    EXPECT_EQ(driver->GetHeight(), 600u);
    EXPECT_EQ(machine.LastSurface()->size, (Size{800, 600}));
    EXPECT_TRUE(machine.LastSurface()->hasFont);
}

// Both happen on every Open, as the two warnings in the open-twice test show.
TEST_F(Initialize, ShowsTheAlphaWarningAndAsksForTheOverlayFont) {
    Open();
    ASSERT_EQ(machine.warnings.size(), 1u);
    EXPECT_EQ(machine.warnings[0].text,
              L"This graphics driver is in alpha state. That means can be unstable and is not "
              L"yet finished and neither well optimized");
    EXPECT_EQ(machine.warnings[0].caption, L"Warning");
    ASSERT_EQ(machine.fontRequests.size(), 1u);
    EXPECT_STREQ(machine.fontRequests[0].face, L"Microsoft Sans Serif");
    EXPECT_EQ(machine.fontRequests[0].characterHeight, 12u);
    EXPECT_EQ(machine.fontRequests[0].weight, 100u);
}

// A desktop case holds the monitor layout, the taskbar and whether it auto-hides, whether a mode
// is passed, and the expected frame, position and size.
struct DesktopCase {
    const char* name;
    std::vector<Rect> monitors;
    std::optional<Rect> taskbar;
    bool autoHide;
    bool withMode;
    WindowFrame frame;
    Point position;
    Size size;
};

class DesktopWindow : public DriverFixture, public testing::WithParamInterface<DesktopCase> {};

// Desktop mode (Open's second argument true) never changes the display mode. The window covers the
// union of the monitors, and subtracts the taskbar only when no mode is given.
TEST_P(DesktopWindow, CoversTheDesktopRectangle) {
    const DesktopCase& c = GetParam();
    machine.monitors = c.monitors;
    machine.taskbar = c.taskbar;
    machine.taskbarAutoHides = c.autoHide;
    // The mode's 640x480 never shows up in the window. Passing it only switches the window to
    // borderless.
    OwnedMode mode({640, 480, 8, 30});
    Open(c.withMode ? mode.mode : nullptr, true);

    const fake::WindowState& window = *machine.LastWindow();
    EXPECT_EQ(window.description.frame, c.frame);
    ASSERT_TRUE(window.description.position.has_value());
    EXPECT_EQ(window.description.position->x, c.position.x);
    EXPECT_EQ(window.description.position->y, c.position.y);
    EXPECT_EQ(window.description.size, c.size);
    EXPECT_EQ(window.TrackingSizes().maximum, c.size);
    EXPECT_TRUE(machine.modeChanges.empty());
}

// In SecondMonitorLeftOfThePrimary the union runs from x = -1280 to 1920, which is 3200 wide, and
// from y = 0 to 1080, less the 40 of the taskbar, which gives 1040. A 60-wide side taskbar leaves
// 1920 - 60 = 1860.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopWindow,
    testing::Values(
        DesktopCase{"OneMonitorLessTaskbar", {kLeftMonitor}, kBottomTaskbar, false, false,
                    WindowFrame::Framed, {0, 0}, {1920, 1040}},
        DesktopCase{"OneMonitorAutoHidingTaskbar", {kLeftMonitor}, kBottomTaskbar, true, false,
                    WindowFrame::Framed, {0, 0}, {1920, 1080}},
        DesktopCase{"TwoMonitorsLessTaskbar", {kLeftMonitor, kRightMonitor}, kBottomTaskbar,
                    false, false, WindowFrame::Framed, {0, 0}, {3840, 1040}},
        DesktopCase{"TwoMonitorsAutoHidingTaskbar", {kLeftMonitor, kRightMonitor},
                    kBottomTaskbar, true, false, WindowFrame::Framed, {0, 0}, {3840, 1080}},
        DesktopCase{"TwoMonitorsNoTaskbar", {kLeftMonitor, kRightMonitor}, std::nullopt, false,
                    false, WindowFrame::Framed, {0, 0}, {3840, 1080}},
        DesktopCase{"SecondMonitorLeftOfThePrimary", {kLeftMonitor, {-1280, 56, 0, 1080}},
                    kBottomTaskbar, false, false, WindowFrame::Framed, {-1280, 0}, {3200, 1040}},
        DesktopCase{"TaskbarDockedAtTheSide", {kLeftMonitor}, Rect{0, 0, 60, 1080}, false,
                    false, WindowFrame::Framed, {0, 0}, {1860, 1080}},
        DesktopCase{"ModeGivesBorderlessOverTaskbarToo", {kLeftMonitor, kRightMonitor},
                    kBottomTaskbar, false, true, WindowFrame::Borderless, {0, 0}, {3840, 1080}}),
    [](const testing::TestParamInfo<DesktopCase>& info) { return info.param.name; });

// In full screen the mode change must come before the window opens. The window then covers the
// mode's 1024x768 at the origin, with no frame.
TEST_F(Initialize, FullScreenChangesTheModeAndCoversIt) {
    const DisplayMode wanted{1024, 768, 32, 75};
    OwnedMode mode(wanted);
    Open(mode.mode, false);

    ASSERT_EQ(machine.modeChanges.size(), 1u);
    EXPECT_EQ(machine.modeChanges[0], wanted);
    EXPECT_LT(EventIndex(machine, "change mode"), EventIndex(machine, "open window"));
    const fake::WindowState& window = *machine.LastWindow();
    EXPECT_EQ(window.description.frame, WindowFrame::Borderless);
    ASSERT_TRUE(window.description.position.has_value());
    EXPECT_EQ(window.description.position->x, 0);
    EXPECT_EQ(window.description.position->y, 0);
    EXPECT_EQ(window.description.size, (Size{1024, 768}));
    EXPECT_EQ(window.TrackingSizes().maximum, (Size{1024, 768}));
}

// The message names the mode in the driver's own format. No window opens, and the handle stays
// null.
TEST_F(Initialize, RefusedModeChangeReportsTheModeAndOpensNoWindow) {
    machine.refuseModeChange = true;
    OwnedMode mode({1024, 768, 32, 75});
    EXPECT_EQ(OpenFailing(mode.mode, false),
              "Can't set video mode 1024x768 32bpp 75Hz NoAA . Please sure your monitor and "
              "graphics card support it or change it in the  viewer 3D settings");
    EXPECT_TRUE(machine.windows.empty());
    EXPECT_EQ(driver->GetWindowHandle(), nullptr);
}

// A failure case holds a name, a script that makes the fake refuse one step, and the exact message
// expected.
struct FailureCase {
    const char* name;
    void (*script)(fake::FakeSystem&);
    const char* message;
};

class InitializeFailure : public DriverFixture,
                          public testing::WithParamInterface<FailureCase> {};

// Every scripted refusal happens before any frame surface is created. After it, the frame and
// screenshot calls must not crash, and Shutdown must balance every open with a close.
TEST_P(InitializeFailure, WritesTheMessageAndMakesNoFrameBuffer) {
    GetParam().script(machine);
    EXPECT_EQ(OpenFailing(), GetParam().message);
    EXPECT_EQ(machine.Count("create surface"), 0);
    // Frames, presentation and screenshots on the half-made state are
    // harmless, and Shutdown releases it.
    driver->RenderFrame();
    driver->Present();
    driver->TakeScreenshot();
    driver->ReadPixels();
    driver->Shutdown();
    // The counts of opens and closes must match, so a window that opened before a later step
    // failed is still closed.
    EXPECT_EQ(machine.Count("open window"), machine.Count("close window"));
    EXPECT_EQ(machine.Count("create surface"), machine.Count("release surface"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InitializeFailure,
    testing::Values(
        FailureCase{"NoWindow", [](fake::FakeSystem& m) { m.refuseWindow = true; },
                    "Can't create Win32 main window"},
        FailureCase{"NoDrawingContext",
                    [](fake::FakeSystem& m) { m.refuseDrawingContext = true; },
                    "Can't get the Dc of the window!"},
        FailureCase{"NoBitmap",
                    [](fake::FakeSystem& m) {
                        m.refuseSurface = platform::SurfaceFailure::Bitmap;
                    },
                    "Can't create the GDI DIB!"},
        FailureCase{"NoMemoryDrawingContext",
                    [](fake::FakeSystem& m) {
                        m.refuseSurface = platform::SurfaceFailure::DrawingContext;
                    },
                    "Can't create a compatible DC!"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// On success the host's error string is not written at all.
TEST_F(Initialize, SuccessLeavesTheErrorStringAlone) {
    Corvane::HostString error;
    error.SetUTF8("as the host left it");
    driver->Initialize(nullptr, false, &error);
    EXPECT_STREQ(error.GetUTF8(), "as the host left it");
}

// With no error string to write to, a failure must neither crash nor leave a window handle behind.
TEST_F(Initialize, FailureWithoutAnErrorStringIsHarmless) {
    machine.refuseWindow = true;
    driver->Initialize(nullptr, false, nullptr);
    EXPECT_EQ(driver->GetWindowHandle(), nullptr);
}

// A missing font is not an error; the surface simply has no font.
TEST_F(Initialize, WithoutAFontTheDriverStillOpens) {
    machine.offerFont = false;
    Open();
    EXPECT_NE(driver->GetWindowHandle(), nullptr);
    EXPECT_FALSE(machine.LastSurface()->hasFont);
}

// The second Open shows the warning again and closes the first window before opening the second.
// Exactly one surface stays live afterwards.
TEST_F(Initialize, TwiceClosesTheFirstWindowBeforeOpeningTheSecond) {
    Open();
    Open();
    EXPECT_EQ(machine.warnings.size(), 2u);
    ASSERT_EQ(machine.windows.size(), 2u);
    EXPECT_FALSE(machine.windows[0]->open);
    EXPECT_TRUE(machine.windows[1]->open);
    EXPECT_LT(EventIndex(machine, "close window"), EventIndex(machine, "open window", 1));
    EXPECT_EQ(driver->GetWindowHandle(), machine.windows[1].get());
    EXPECT_EQ(machine.Count("create surface") - machine.Count("release surface"), 1);
}

// Drags are clamped to the tracking sizes: at least 800x600, and at most 1920x1040 on the first
// monitor less the taskbar. Sizes in between pass through unchanged.
TEST_F(Initialize, UserDragsStopAtTheTrackingSizes) {
    machine.taskbar = kBottomTaskbar;
    Open();
    fake::WindowState& window = *machine.LastWindow();
    window.UserDragsTo({300, 200});
    EXPECT_EQ(window.clientSize, (Size{800, 600}));
    window.UserDragsTo({5000, 5000});
    EXPECT_EQ(window.clientSize, (Size{1920, 1040}));
    window.UserDragsTo({1000, 700});
    EXPECT_EQ(window.clientSize, (Size{1000, 700}));
}

using Shutdown = DriverFixture;

// After Open, teardown runs surface, window, font, then display-mode restore. Width and height
// keep the last client size even though the window is gone.
TEST_F(Shutdown, ReleasesInOrderAndKeepsTheClientSize) {
    Open();
    const size_t opened = machine.events.size();
    driver->Shutdown();

    // Only the events after Open are compared, so this checks just Shutdown's calls and their
    // order.
    const std::vector<std::string> closing(machine.events.begin() + long(opened),
                                           machine.events.end());
    EXPECT_EQ(closing, (std::vector<std::string>{"release surface", "close window",
                                                 "close font", "restore mode"}));
    EXPECT_EQ(driver->GetWindowHandle(), nullptr);
    EXPECT_EQ(driver->GetWidth(), 800u);
    EXPECT_EQ(driver->GetHeight(), 600u);
}

// Restoring the display mode is unconditional, even when nothing was ever opened.
TEST_F(Shutdown, OfANeverOpenedDriverOnlyRestoresTheDisplayMode) {
    driver->Shutdown();
    EXPECT_EQ(machine.events, (std::vector<std::string>{"restore mode"}));
}

// Destroying the driver through the fixture's pointer closes the window, the surface and the font
// once each, as Shutdown does.
TEST_F(Shutdown, ReleaseOfTheDriverClosesEverything) {
    Open();
    driver.reset();
    EXPECT_FALSE(machine.LastWindow()->open);
    EXPECT_FALSE(machine.LastSurface()->open);
    EXPECT_EQ(machine.Count("close font"), 1);
}

} // namespace

} // namespace rt
