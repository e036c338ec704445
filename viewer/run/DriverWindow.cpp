/*
 * Wraps the SDL window the driver created, reached through an untyped handle: it answers the
 * client size and minimised state, sets the title, and resizes or moves the window. KeepOnDesktop
 * combines SDL's usable display bounds and frame borders with PlaceInside to pull the window back
 * onto its display. Headless tells from SDL's video driver whether a window can be shown at all.
 */
#include "viewer/run/DriverWindow.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "viewer/run/WindowPlacement.h"

namespace viewer {

DriverWindow::DriverWindow(void* handle)
    : window(static_cast<SDL_Window*>(handle)), id(SDL_GetWindowID(window)) {
    // SDL checks the pointer against its own windows before answering an id.
    if (id == 0)
        throw std::runtime_error(
            "the driver's window is not an SDL window this viewer can "
            "reach; was the plug-in built for another system?");
}

ClientSize DriverWindow::Size() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // Negative sizes from SDL are clamped to 0 before the unsigned conversion.
    return {uint32_t(std::max(width, 0)), uint32_t(std::max(height, 0))};
}

bool DriverWindow::Minimised() const {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

ClientSize DriverWindow::Resize(ClientSize wanted) {
    // The size SDL reports afterwards is answered, which need not equal wanted.
    if (Size() != wanted) SDL_SetWindowSize(window, int(wanted.width), int(wanted.height));
    return Size();
}

ClientSize DriverWindow::KeepOnDesktop() {
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect usable;
    // When the display or its usable area is unknown, the window stays where it is.
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return Size();
    // Without a window manager there is no frame: the borders stay zero.
    FrameBorders borders;
    SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom,
                             &borders.right);
    ScreenRect now;
    SDL_GetWindowPosition(window, &now.x, &now.y);
    SDL_GetWindowSize(window, &now.width, &now.height);
    const ScreenRect placed =
        PlaceInside(now, borders, {usable.x, usable.y, usable.w, usable.h});
    // Size and position are set only when PlaceInside changed them, so a window already on the
    // desktop gets no SDL calls.
    if (placed.width != now.width || placed.height != now.height)
        SDL_SetWindowSize(window, placed.width, placed.height);
    if (placed.x != now.x || placed.y != now.y) SDL_SetWindowPosition(window, placed.x, placed.y);
    return Size();
}

void DriverWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window, title.c_str()); }

bool DriverWindow::Headless() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // No video driver, or SDL's offscreen or dummy driver, counts as headless.
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "dummy") == 0;
}

} // namespace viewer
