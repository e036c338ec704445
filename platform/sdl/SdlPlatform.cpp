// The Linux backend: SDL2 for the window, events, monitors and display
// modes, FreeType and fontconfig for the overlay font. Without a display it
// falls back to SDL's off-screen video driver and prints warning boxes to
// standard error, so the driver runs headless.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <random>
#include <string>

#include "FreeTypeFont.h"
#include "MemorySurface.h"
#include "SdlWindow.h"
#include "platform/Platform.h"
#include "sdk/TextConversion.h"

namespace platform::sdl {
namespace {

constexpr int kPrimaryDisplay = 0;

Rect RectOf(const SDL_Rect& rect) { return {rect.x, rect.y, rect.x + rect.w, rect.y + rect.h}; }

DisplayMode ModeOf(const SDL_DisplayMode& mode) {
    return {uint32_t(mode.w), uint32_t(mode.h), uint32_t(SDL_BYTESPERPIXEL(mode.format) * 8),
            uint32_t(mode.refresh_rate)};
}

class SdlPlatform final : public Platform {
public:
    ~SdlPlatform() override {
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void ShowWarning(const wchar_t* text, const wchar_t* caption) override {
        const std::string message = CorvaneC_SDK_105::ToUTF8(text);
        const std::string title = CorvaneC_SDK_105::ToUTF8(caption);
        if (StartVideo() && !Headless() &&
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), message.c_str(),
                                     nullptr) == 0)
            return;
        std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    }

    void DebugOutput(const wchar_t* text) override {
        SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "%s",
                     CorvaneC_SDK_105::ToUTF8(text).c_str());
    }

    // No system speaker to drive here.
    void Beep(uint32_t, uint32_t) override {}

    // A random (version 4) GUID.
    Guid NewGuid() override {
        std::random_device random;
        uint8_t bytes[16];
        for (uint8_t& byte : bytes) byte = uint8_t(random());
        bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40);
        bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80);
        Guid guid;
        guid.data1 = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 |
                     uint32_t(bytes[2]) << 8 | bytes[3];
        guid.data2 = uint16_t(bytes[4] << 8 | bytes[5]);
        guid.data3 = uint16_t(bytes[6] << 8 | bytes[7]);
        std::memcpy(guid.data4, bytes + 8, 8);
        return guid;
    }

    File OpenFileForWriting(const std::wstring& path) override {
        return File(std::fopen(CorvaneC_SDK_105::ToUTF8(path.c_str()).c_str(), "wb"));
    }

    std::vector<Rect> Monitors() override {
        std::vector<Rect> monitors;
        if (!StartVideo()) return monitors;
        for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(display, &bounds) == 0) monitors.push_back(RectOf(bounds));
        }
        return monitors;
    }

    // Panels that hide themselves take no room from the usable area, so they
    // never show up in TaskbarRect: nothing to tell here.
    bool TaskbarAutoHides() override { return false; }

    // The widest strip of the primary display that lies outside its usable
    // area: where the desktop's panel sits.
    std::optional<Rect> TaskbarRect() override {
        SDL_Rect bounds, usable;
        if (!StartVideo() || SDL_GetDisplayBounds(kPrimaryDisplay, &bounds) != 0 ||
            SDL_GetDisplayUsableBounds(kPrimaryDisplay, &usable) != 0)
            return std::nullopt;
        const Rect all = RectOf(bounds), inside = RectOf(usable);
        const Rect strips[] = {{all.left, inside.bottom, all.right, all.bottom},
                               {all.left, all.top, all.right, inside.top},
                               {all.left, all.top, inside.left, all.bottom},
                               {inside.right, all.top, all.right, all.bottom}};
        std::optional<Rect> widest;
        int64_t widestArea = 0;
        for (const Rect& strip : strips) {
            const int64_t area =
                int64_t{strip.right - strip.left} * int64_t{strip.bottom - strip.top};
            if (strip.right > strip.left && strip.bottom > strip.top && area > widestArea) {
                widest = strip;
                widestArea = area;
            }
        }
        return widest;
    }

    std::optional<DisplayMode> DisplayModeAt(uint32_t index) override {
        SDL_DisplayMode mode;
        if (!StartVideo() || index >= uint32_t(std::max(SDL_GetNumDisplayModes(kPrimaryDisplay), 0)) ||
            SDL_GetDisplayMode(kPrimaryDisplay, int(index), &mode) != 0)
            return std::nullopt;
        return ModeOf(mode);
    }

    std::optional<DisplayMode> CurrentDisplayMode() override {
        SDL_DisplayMode mode;
        if (!StartVideo() || SDL_GetCurrentDisplayMode(kPrimaryDisplay, &mode) != 0)
            return std::nullopt;
        return ModeOf(mode);
    }

    // A mode the display lists is one it can show.
    bool TestDisplayMode(const DisplayMode& wanted) override { return Find(wanted).has_value(); }

    // SDL changes the display mode with the full-screen window that shows
    // it, and restores it when that window goes.
    bool ChangeDisplayMode(const DisplayMode& wanted) override {
        fullScreenMode = Find(wanted);
        return fullScreenMode.has_value();
    }

    void RestoreDisplayMode() override { fullScreenMode.reset(); }

    std::unique_ptr<Window> OpenWindow(const WindowDescription& description) override {
        if (!StartVideo()) return nullptr;
        Uint32 flags = SDL_WINDOW_SHOWN;
        flags |= description.frame == WindowFrame::Framed ? SDL_WINDOW_RESIZABLE
                                                          : SDL_WINDOW_BORDERLESS;
        const bool fullScreen = fullScreenMode && description.frame == WindowFrame::Borderless;
        if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN;
        const int x = description.position ? description.position->x : SDL_WINDOWPOS_UNDEFINED;
        const int y = description.position ? description.position->y : SDL_WINDOWPOS_UNDEFINED;
        SDL_Window* window =
            SDL_CreateWindow(CorvaneC_SDK_105::ToUTF8(description.title).c_str(), x, y,
                             int(description.size.width), int(description.size.height), flags);
        if (window == nullptr) return nullptr;
        if (fullScreen) SDL_SetWindowDisplayMode(window, &*fullScreenMode);
        return std::make_unique<SdlWindow>(window, description.trackingSizes, openWindows);
    }

    void PumpMessages() override {
        if (!videoStarted) return;
        SDL_Event event;
        while (SDL_PollEvent(&event) == 1) {
        }
        for (SdlWindow* window : openWindows) window->ApplyTrackingSizes();
    }

    std::unique_ptr<Font> OpenFont(const FontRequest& request) override {
        return FreeTypeFont::Open(request);
    }

    std::unique_ptr<Surface> CreateSurface(Window&, uint32_t width, uint32_t height, Font* font,
                                           SurfaceFailure& failure) override {
        failure = SurfaceFailure::Bitmap;
        if (width == 0 || height == 0) return nullptr;
        try {
            auto surface = std::make_unique<MemorySurface>(width, height,
                                                           static_cast<FreeTypeFont*>(font));
            failure = SurfaceFailure::None;
            return surface;
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

private:
    // Starts SDL's video on first use; with no display to open, its
    // off-screen driver takes over.
    bool StartVideo() {
        if (videoStarted) return true;
        // Frames arrive as finished pixels: a plain window framebuffer takes
        // them without an OpenGL texture in between. Default priority, so a
        // host's own choice wins.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        }
        videoStarted = true;
        return true;
    }

    static bool Headless() {
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
               std::strcmp(driver, "dummy") == 0;
    }

    std::optional<SDL_DisplayMode> Find(const DisplayMode& wanted) {
        const int count = StartVideo() ? SDL_GetNumDisplayModes(kPrimaryDisplay) : 0;
        for (int index = 0; index < count; ++index) {
            SDL_DisplayMode mode;
            if (SDL_GetDisplayMode(kPrimaryDisplay, index, &mode) == 0 && ModeOf(mode) == wanted)
                return mode;
        }
        return std::nullopt;
    }

    bool videoStarted = false;
    std::optional<SDL_DisplayMode> fullScreenMode;
    std::vector<SdlWindow*> openWindows;
};

} // namespace
} // namespace platform::sdl

namespace platform {

std::unique_ptr<Platform> CreatePlatform() { return std::make_unique<sdl::SdlPlatform>(); }

} // namespace platform
