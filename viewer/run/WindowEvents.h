// The events of one SDL window, collected for the viewer however they are
// pumped.
//
// The driver owns its window's message pump: RenderFrame polls SDL's event
// queue empty, so events the viewer polled for itself before or after a
// frame would be whatever the driver happened to leave, and input that
// arrives while a frame renders would be lost. An event watch sees every
// event as SDL queues it, whoever pumps: the driver's poll inside
// RenderFrame feeds this collection, and the viewer takes the events between
// frames, never touching the window while the driver works on it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace viewer {

class WindowEvents {
public:
    // Watches from now on: key presses, mouse motion, the wheel and window
    // events of the window with this SDL id, and the application-wide quit
    // request (Ctrl-C in the terminal arrives as one).
    explicit WindowEvents(uint32_t windowId);
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;
    ~WindowEvents();

    // The events collected since the last call, in arrival order.
    std::vector<SDL_Event> Take();

private:
    static int SDLCALL Watch(void* self, SDL_Event* event);
    bool Wanted(const SDL_Event& event) const;

    uint32_t windowId;
    // SDL may queue events from threads of its own.
    std::mutex mutex;
    std::vector<SDL_Event> pending;
};

} // namespace viewer
