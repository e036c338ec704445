/*
 * Collects one window's SDL events through an event watch, which SDL calls on whichever thread
 * pushes the event. The mutex guards `pending` between that watch and Take, which swaps out the
 * whole list at once. The constructor registers the watch and the destructor removes it, so the
 * watch never outlives this object.
 */
#include "viewer/run/WindowEvents.h"

namespace viewer {

WindowEvents::WindowEvents(uint32_t windowId) : windowId(windowId) {
    SDL_AddEventWatch(&WindowEvents::Watch, this);
}

WindowEvents::~WindowEvents() { SDL_DelEventWatch(&WindowEvents::Watch, this); }

std::vector<SDL_Event> WindowEvents::Take() {
    std::lock_guard lock(mutex);
    std::vector<SDL_Event> taken;
    taken.swap(pending);
    return taken;
}

int SDLCALL WindowEvents::Watch(void* self, SDL_Event* event) {
    auto& events = *static_cast<WindowEvents*>(self);
    // Quit events are kept whichever window they come from; window, key, motion and wheel events
    // are kept only for this window's id.
    if (!events.Wanted(*event)) return 0;
    // Nothing may unwind into SDL: an event that cannot be kept is dropped.
    try {
        std::lock_guard lock(events.mutex);
        events.pending.push_back(*event);
    } catch (...) {
    }
    return 0;  // a watch's answer is ignored
}

bool WindowEvents::Wanted(const SDL_Event& event) const {
    switch (event.type) {
    case SDL_QUIT: return true;
    case SDL_WINDOWEVENT: return event.window.windowID == windowId;
    case SDL_KEYDOWN: return event.key.windowID == windowId;
    case SDL_MOUSEMOTION: return event.motion.windowID == windowId;
    case SDL_MOUSEWHEEL: return event.wheel.windowID == windowId;
    }
    return false;
}

} // namespace viewer
