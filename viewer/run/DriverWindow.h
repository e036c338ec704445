// The driver's window as the viewer handles it. On Linux the driver's window
// handle is an SDL_Window* of the SDL library that the viewer shares with the
// plug-in in this process, so the viewer can size it, name it and read its
// events (WindowEvents) while the driver draws into it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "viewer/look/ClientArea.h"

namespace viewer {

class DriverWindow {
public:
    // Throws std::runtime_error when the handle is not a window of this
    // process's SDL (a plug-in built with another window system).
    explicit DriverWindow(void* handle);

    uint32_t Id() const { return id; }
    ClientSize Size() const;
    bool Minimised() const;
    // Asks for a client size; answers the size the window system granted,
    // which the driver's own size limits may have changed.
    ClientSize Resize(ClientSize wanted);
    // Moves the window, and shrinks it where it is larger, so that all of it
    // lies on the usable part of its display; answers the client size then.
    ClientSize KeepOnDesktop();
    void SetTitle(const std::string& title);

    // True when SDL runs without a display (its off-screen or dummy driver).
    static bool Headless();

private:
    SDL_Window* window;
    uint32_t id;
};

} // namespace viewer
