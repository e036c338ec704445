// The driver's window on Linux: an SDL window whose window surface receives
// each presented frame.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/Platform.h"

namespace platform::sdl {

class SdlWindow final : public Window {
public:
    // Lists itself in `openWindows` for as long as it lives.
    SdlWindow(SDL_Window* window, TrackingSizesQuery trackingSizes,
              std::vector<SdlWindow*>& openWindows);
    ~SdlWindow() override;

    // The SDL_Window pointer.
    void* NativeHandle() override { return window; }
    Size ClientSize() override;
    bool IsMinimised() override;
    bool OpenDrawingContext() override;
    void Present(Surface& surface, uint32_t width, uint32_t height) override;

    // SDL has no sizing message to answer, so the limits are set ahead of
    // any drag, and again whenever the driver may have changed them; only a
    // change reaches the window system.
    void ApplyTrackingSizes();

private:
    SDL_Window* window;
    TrackingSizesQuery trackingSizes;
    std::optional<TrackingSizes> applied;
    std::vector<SdlWindow*>& openWindows;
};

} // namespace platform::sdl
