// A scriptable machine for the driver's tests: monitors, taskbar, display
// modes, windows and surfaces in memory. It records what the driver asked of
// it (warnings, beeps, mode changes, windows, text, presented frames) in
// FakeSystem, which the test owns, so the record outlives the driver.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace fake {

struct Warning {
    std::wstring text;
    std::wstring caption;
};

struct BeepCall {
    uint32_t frequencyHz;
    uint32_t durationMs;
};

struct TextCall {
    int32_t x;
    int32_t y;
    std::wstring text;
    platform::PackedRgb colour;
};

// One window the driver opened. Frames have no thickness here: the client
// area is the outer size.
struct WindowState {
    std::wstring title;
    platform::WindowDescription description;  // its title points into `title`
    platform::Size clientSize;
    bool minimised = false;
    bool open = true;
    bool hasDrawingContext = false;
    int presents = 0;
    // The pixels of the last Present, in the surface's memory layout.
    std::vector<uint8_t> presentedPixels;
    platform::Size presentedSize;

    // What the window system asks the window procedure for.
    platform::TrackingSizes TrackingSizes() const { return description.trackingSizes(); }
    // The user drags the window's border: the system keeps the outer size
    // within the tracking sizes.
    void UserDragsTo(platform::Size outer);
};

// The memory behind one surface the driver created.
struct SurfaceState {
    platform::Size size;
    bool hasFont = false;
    bool open = true;
    std::vector<uint8_t> pixels;
    std::vector<TextCall> texts;

    // Blue, green, red of the pixel at client (x, y).
    std::array<uint8_t, 3> ClientPixel(uint32_t x, uint32_t y) const;
};

class FakeSystem {
public:
    // --- The machine, as the test scripts it.
    std::vector<platform::Rect> monitors{{0, 0, 1920, 1080}};
    bool taskbarAutoHides = false;
    std::optional<platform::Rect> taskbar;
    std::vector<platform::DisplayMode> displayModes;
    std::vector<platform::DisplayMode> modesFailingTest;
    std::optional<platform::DisplayMode> currentMode;
    bool refuseModeChange = false;
    bool refuseWindow = false;
    bool refuseDrawingContext = false;
    platform::SurfaceFailure refuseSurface = platform::SurfaceFailure::None;
    bool offerFont = true;
    // Files are created but written to a device that is always full, so
    // every write fails.
    bool fileWritesFail = false;
    // Widths answered for every code point but the missing ones while a
    // font is selected. Text is drawn as a solid box b wide and glyphHeight
    // high per character, from the pen position + a.
    platform::AbcWidths characterWidths{1.0f, 5.0f, 1.0f};
    std::vector<uint32_t> missingCharacters;
    int32_t glyphHeight = 10;

    // --- What the driver did.
    // One line per acquisition or release, in order: "warning", "open
    // window", "close window", "change mode", "restore mode", "open font",
    // "close font", "create surface", "release surface".
    std::vector<std::string> events;
    std::vector<Warning> warnings;
    std::vector<BeepCall> beeps;
    std::vector<platform::DisplayMode> modeChanges;
    std::vector<std::wstring> debugLines;
    std::vector<std::shared_ptr<WindowState>> windows;
    std::vector<std::shared_ptr<SurfaceState>> surfaces;
    std::vector<platform::FontRequest> fontRequests;
    int pumps = 0;
    uint32_t guidsMade = 0;

    // The most recent window or surface; null if there is none.
    WindowState* LastWindow() const { return windows.empty() ? nullptr : windows.back().get(); }
    SurfaceState* LastSurface() const {
        return surfaces.empty() ? nullptr : surfaces.back().get();
    }
    int Count(const std::string& event) const;

    std::unique_ptr<platform::Platform> MakePlatform();
};

} // namespace fake
