/*
 * Implements the fake machine's windows, fonts, drawing surfaces and system services. Each fake
 * object records what happens to it in a shared state object held by FakeSystem, so tests can
 * inspect it after the driver has released the object. Tests steer failures through FakeSystem's
 * flags and lists: refusals, missing characters, failing modes and file writes. Open and close
 * steps are appended as strings to FakeSystem::events, whose order and counts the tests check.
 */
#include "tests/common/FakePlatform.h"

#include <algorithm>

#include "sdk/TextConversion.h"

namespace fake {

// Clamps to the minimum tracking size first, then to the maximum if there is one. For example, a
// minimum of 200×100 turns a drag to 50×300 into 200×300.
void WindowState::UserDragsTo(platform::Size outer) {
    const platform::TrackingSizes limits = TrackingSizes();
    platform::Size size{std::max(outer.width, limits.minimum.width),
                        std::max(outer.height, limits.minimum.height)};
    if (limits.maximum) {
        size.width = std::min(size.width, limits.maximum->width);
        size.height = std::min(size.height, limits.maximum->height);
    }
    clientSize = size;
}

std::array<uint8_t, 3> SurfaceState::ClientPixel(uint32_t x, uint32_t y) const {
    // Rows are stored bottom-up, so y = 0 reads the last row: with height 4, y = 0 reads row 3.
    // The three bytes are returned in stored order.
    const uint8_t* pixel = &pixels[(size_t{size.height - 1 - y} * size.width + x) * 4];
    return {pixel[0], pixel[1], pixel[2]};
}

int FakeSystem::Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

namespace {

class FakeWindow final : public platform::Window {
public:
    FakeWindow(FakeSystem& system, std::shared_ptr<WindowState> state)
        : system(system), state(std::move(state)) {}
    // The state is shared, so tests still see it after the window is gone, marked closed and
    // without a drawing context.
    ~FakeWindow() override {
        state->open = false;
        state->hasDrawingContext = false;
        system.events.push_back("close window");
    }

    // The state's address serves as a handle that is distinct for each window.
    void* NativeHandle() override { return state.get(); }
    platform::Size ClientSize() override { return state->clientSize; }
    bool IsMinimised() override { return state->minimised; }

    bool OpenDrawingContext() override {
        // Each call succeeds or fails according to refuseDrawingContext.
        state->hasDrawingContext = !system.refuseDrawingContext;
        return state->hasDrawingContext;
    }

    void Present(platform::Surface& surface, uint32_t width, uint32_t height) override {
        ++state->presents;
        state->presentedSize = {width, height};
        const uint8_t* pixels = surface.Pixels();
        // width·height·4 bytes are copied from the surface, so the sizes passed must not exceed
        // the surface's.
        state->presentedPixels.assign(pixels, pixels + size_t{width} * height * 4);
    }

private:
    FakeSystem& system;
    std::shared_ptr<WindowState> state;
};

class FakeFont final : public platform::Font {
public:
    explicit FakeFont(FakeSystem& system) : system(system) {}
    ~FakeFont() override { system.events.push_back("close font"); }

private:
    FakeSystem& system;
};

class FakeSurface final : public platform::Surface {
public:
    FakeSurface(FakeSystem& system, std::shared_ptr<SurfaceState> state)
        : system(system), state(std::move(state)) {}
    ~FakeSurface() override {
        state->open = false;
        system.events.push_back("release surface");
    }

    uint8_t* Pixels() override { return state->pixels.data(); }

    // As GDI fills a 32-bit DIB: blue, green, red, and alpha 0.
    void Fill(const platform::Rect& area, platform::PackedRgb colour) override {
        const int32_t width = static_cast<int32_t>(state->size.width);
        const int32_t height = static_cast<int32_t>(state->size.height);
        // The area is clipped to the surface, with right and bottom exclusive; parts outside are
        // dropped.
        for (int32_t y = std::max(area.top, 0); y < std::min(area.bottom, height); ++y) {
            for (int32_t x = std::max(area.left, 0); x < std::min(area.right, width); ++x) {
                uint8_t* pixel = &state->pixels[(size_t(height - 1 - y) * width + x) * 4];
                // The packed colour holds red in its low byte, so bits 16 to 23 go to byte 0,
                // which is blue.
                pixel[0] = uint8_t(colour >> 16);
                pixel[1] = uint8_t(colour >> 8);
                pixel[2] = uint8_t(colour);
                pixel[3] = 0;
            }
        }
    }

    bool CharacterWidths(uint32_t codePoint, platform::AbcWidths& widths) override {
        const auto& missing = system.missingCharacters;
        // Widths are refused when the surface was made without a font, when the code point is
        // beyond the Unicode range, or when the character is listed as missing.
        if (!state->hasFont || codePoint > 0x10FFFF ||
            std::find(missing.begin(), missing.end(), codePoint) != missing.end())
            return false;
        // Every available character gets the same widths.
        widths = system.characterWidths;
        return true;
    }

    void WriteText(int32_t x, int32_t y, const wchar_t* text, size_t length,
                   platform::PackedRgb colour) override {
        if (!state->hasFont) return;
        state->texts.push_back({x, y, std::wstring(text, length), colour});
        float pen = float(x);
        for (size_t i = 0; i < length; ++i) {
            platform::AbcWidths widths;
            // A character without widths is skipped and does not move the pen.
            if (!CharacterWidths(uint32_t(text[i]), widths)) continue;
            // With x = 10 and widths a = 1, b = 6, c = 1, the glyph fills columns 11 to 16 and the
            // pen moves to 18.
            const int32_t left = int32_t(pen + widths.a);
            Fill({left, y, left + int32_t(widths.b), y + system.glyphHeight}, colour);
            pen += widths.a + widths.b + widths.c;
        }
    }

private:
    FakeSystem& system;
    std::shared_ptr<SurfaceState> state;
};

class FakePlatform final : public platform::Platform {
public:
    explicit FakePlatform(FakeSystem& system) : system(system) {}

    void ShowWarning(const wchar_t* text, const wchar_t* caption) override {
        system.events.push_back("warning");
        system.warnings.push_back({text, caption});
    }

    void DebugOutput(const wchar_t* text) override { system.debugLines.push_back(text); }

    void Beep(uint32_t frequencyHz, uint32_t durationMs) override {
        system.beeps.push_back({frequencyHz, durationMs});
    }

    // Distinct and recognisable: the count in the first field, the rest
    // fixed.
    platform::Guid NewGuid() override {
        // The count is incremented before use, so the first GUID carries 1.
        return {++system.guidsMade, 0xBEEF, 0x0A0B, {0xC0, 0xDE, 1, 2, 3, 4, 5, 0xFF}};
    }

    platform::File OpenFileForWriting(const std::wstring& path) override {
        const std::string file = CorvaneC_SDK_105::ToUTF8(path.c_str());
        if (system.fileWritesFail) {
            // A full disk: the file is created, its bytes never arrive.
            std::fclose(std::fopen(file.c_str(), "wb"));
            // Writes to /dev/full fail with no space left, while the empty file still exists at
            // the path.
            return platform::File(std::fopen("/dev/full", "wb"));
        }
        return platform::File(std::fopen(file.c_str(), "wb"));
    }

    std::vector<platform::Rect> Monitors() override { return system.monitors; }
    bool TaskbarAutoHides() override { return system.taskbarAutoHides; }
    std::optional<platform::Rect> TaskbarRect() override { return system.taskbar; }

    std::optional<platform::DisplayMode> DisplayModeAt(uint32_t index) override {
        if (index >= system.displayModes.size()) return std::nullopt;
        return system.displayModes[index];
    }

    std::optional<platform::DisplayMode> CurrentDisplayMode() override {
        return system.currentMode;
    }

    bool TestDisplayMode(const platform::DisplayMode& mode) override {
        const auto& failing = system.modesFailingTest;
        // Every mode passes the test unless it is listed in modesFailingTest.
        return std::find(failing.begin(), failing.end(), mode) == failing.end();
    }

    bool ChangeDisplayMode(const platform::DisplayMode& mode) override {
        // A refused change records neither an event nor a mode.
        if (system.refuseModeChange) return false;
        system.events.push_back("change mode");
        system.modeChanges.push_back(mode);
        return true;
    }

    void RestoreDisplayMode() override { system.events.push_back("restore mode"); }

    std::unique_ptr<platform::Window> OpenWindow(
        const platform::WindowDescription& description) override {
        if (system.refuseWindow) return nullptr;
        auto state = std::make_shared<WindowState>();
        state->title = description.title;
        state->description = description;
        // The description's title is pointed at the state's own copy, so it stays valid after the
        // caller's string is gone.
        state->description.title = state->title.c_str();
        state->clientSize = description.size;
        system.windows.push_back(state);
        system.events.push_back("open window");
        return std::make_unique<FakeWindow>(system, state);
    }

    void PumpMessages() override { ++system.pumps; }

    std::unique_ptr<platform::Font> OpenFont(const platform::FontRequest& request) override {
        system.fontRequests.push_back(request);
        if (!system.offerFont) return nullptr;
        system.events.push_back("open font");
        return std::make_unique<FakeFont>(system);
    }

    std::unique_ptr<platform::Surface> CreateSurface(platform::Window&, uint32_t width,
                                                     uint32_t height, platform::Font* font,
                                                     platform::SurfaceFailure& failure) override {
        // A zero width or height overrides the configured result with a Bitmap failure. The caller
        // receives a failure whenever null is returned.
        failure = system.refuseSurface;
        if (width == 0 || height == 0) failure = platform::SurfaceFailure::Bitmap;
        if (failure != platform::SurfaceFailure::None) return nullptr;
        auto state = std::make_shared<SurfaceState>();
        state->size = {width, height};
        state->hasFont = font != nullptr;
        // Pixels start at zero, as black with alpha 0.
        state->pixels.assign(size_t{width} * height * 4, 0);
        system.surfaces.push_back(state);
        system.events.push_back("create surface");
        return std::make_unique<FakeSurface>(system, state);
    }

private:
    FakeSystem& system;
};

} // namespace

std::unique_ptr<platform::Platform> FakeSystem::MakePlatform() {
    // Every platform made here writes to this system, which must outlive the platform.
    return std::make_unique<FakePlatform>(*this);
}

} // namespace fake
