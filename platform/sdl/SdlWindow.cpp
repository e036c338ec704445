/*
 * Wraps an SDL window so the platform interface can size it, query it and show frames on it. The
 * constructor adds the object to a shared list of open windows and applies the size limits; the
 * destructor removes it from the list before destroying the SDL window. ApplyTrackingSizes caches
 * the last limits it applied and passes only changed limits to SDL. Present copies a
 * MemorySurface's bottom-up ARGB pixels into the window surface one flipped row at a time, then
 * updates the window.
 */
#include "SdlWindow.h"

#include <algorithm>

#include "MemorySurface.h"

namespace platform::sdl {

SdlWindow::SdlWindow(SDL_Window* window, TrackingSizesQuery trackingSizes,
                     std::vector<SdlWindow*>& openWindows)
    : window(window), trackingSizes(trackingSizes), openWindows(openWindows) {
    openWindows.push_back(this);
    // No limits have been applied yet, so when a query is given this first call always reaches
    // SDL.
    ApplyTrackingSizes();
}

SdlWindow::~SdlWindow() {
    // std::erase drops every entry equal to this, so the list keeps no pointer to a destroyed
    // window.
    std::erase(openWindows, this);
    SDL_DestroyWindow(window);
}

Size SdlWindow::ClientSize() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // A negative size becomes 0 before the unsigned cast instead of wrapping, so -1 gives 0 rather
    // than 4294967295.
    return {uint32_t(std::max(width, 0)), uint32_t(std::max(height, 0))};
}

bool SdlWindow::IsMinimised() { return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0; }

bool SdlWindow::OpenDrawingContext() { return SDL_GetWindowSurface(window) != nullptr; }

void SdlWindow::ApplyTrackingSizes() {
    if (trackingSizes == nullptr) return;
    const TrackingSizes sizes = trackingSizes();
    // If both minimum and maximum equal the last applied pair, SDL is not called.
    if (applied && applied->minimum == sizes.minimum && applied->maximum == sizes.maximum) return;
    SDL_SetWindowMinimumSize(window, int(sizes.minimum.width), int(sizes.minimum.height));
    // Without a maximum, no maximum is sent to SDL.
    if (sizes.maximum)
        SDL_SetWindowMaximumSize(window, int(sizes.maximum->width), int(sizes.maximum->height));
    applied = sizes;
}

void SdlWindow::Present(Surface& surface, uint32_t width, uint32_t height) {
    // The window's surface follows its size; SDL remakes it after a resize.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (target == nullptr) return;
    const PixelView source = static_cast<MemorySurface&>(surface).View();
    // Only the overlap of the requested, source and window widths is copied: with a width of 800,
    // a source of 640 and a window of 1024, 640 columns are copied.
    const int columns = std::min({int(width), source.width, target->w});
    const int rows = std::min({int(height), source.height, target->h});
    // An empty overlap or a failed lock leaves the window unchanged and skips the update.
    if (columns <= 0 || rows <= 0 || SDL_LockSurface(target) != 0) return;
    // The source is bottom-up, the window top-down: one row at a time.
    for (int y = 0; y < rows; ++y) {
        // Window row y reads source row height-1-y, so with a height of 480, window row 0 reads
        // source row 479.
        const uint32_t* row = source.pixels + size_t(source.height - 1 - y) * source.width;
        SDL_ConvertPixels(columns, 1, SDL_PIXELFORMAT_ARGB8888, row, source.width * 4,
                          target->format->format,
                          static_cast<uint8_t*>(target->pixels) + size_t(y) * target->pitch,
                          target->pitch);
    }
    SDL_UnlockSurface(target);
    // The surface is unlocked first, then shown.
    SDL_UpdateWindowSurface(window);
}

} // namespace platform::sdl
