/*
 * Tests viewer::WindowEvents, which keeps the SDL events meant for one window id even when other
 * code empties SDL's queue. Each test starts SDL's events subsystem in the fixture, pushes events,
 * drains the queue with SDL_PollEvent as the driver's frame would, and then calls Take. Events
 * tagged with another window id are dropped, while quit, which carries no window, is kept, and
 * order is push order. Take empties what it returns. A destroyed WindowEvents must stop collecting
 * before a later one starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "viewer/run/WindowEvents.h"

namespace {

// Plain ids with no real window behind them: SDL only carries the number inside the pushed events.
constexpr Uint32 kOurWindow = 7, kOtherWindow = 8;

class WindowEvents : public testing::Test {
protected:
    WindowEvents() { started = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0; }
    // The subsystem is shut only when this fixture started it, so a failed start does not
    // unbalance SDL's count.
    ~WindowEvents() override {
        if (started) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // Pumps and empties SDL's queue the way the driver's frame does.
    static void DrainAsTheDriverDoes() {
        SDL_Event event;
        // SDL_PollEvent returns 1 while an event was taken, so this runs until the queue is empty.
        while (SDL_PollEvent(&event) == 1) {
        }
    }

    // An ASSERT inside a helper ends only the helper, but the failure still marks the test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static SDL_Event Key(Uint32 window, SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = window;
        event.key.keysym.sym = key;
        return event;
    }

    bool started = false;
};

TEST_F(WindowEvents, KeepsTheWindowsEventsThatSomeoneElsePolled) {
    ASSERT_TRUE(started) << SDL_GetError();
    viewer::WindowEvents events(kOurWindow);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = kOurWindow;
    motion.motion.xrel = 5;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = kOtherWindow;
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    Push(Key(kOurWindow, SDLK_a));
    Push(Key(kOtherWindow, SDLK_b));
    Push(motion);
    Push(wheel);
    Push(quit);
    DrainAsTheDriverDoes();

    const std::vector<SDL_Event> taken = events.Take();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].type, Uint32{SDL_KEYDOWN});
    EXPECT_EQ(taken[0].key.keysym.sym, SDLK_a);
    EXPECT_EQ(taken[1].type, Uint32{SDL_MOUSEMOTION});
    EXPECT_EQ(taken[1].motion.xrel, 5);
    EXPECT_EQ(taken[2].type, Uint32{SDL_QUIT});
    EXPECT_TRUE(events.Take().empty());
}

TEST_F(WindowEvents, StopsWatchingWhenItGoes) {
    ASSERT_TRUE(started) << SDL_GetError();
    { viewer::WindowEvents events(kOurWindow); }
    viewer::WindowEvents later(kOtherWindow);
    // A watch left behind would read the object that is gone.
    Push(Key(kOurWindow, SDLK_a));
    Push(Key(kOtherWindow, SDLK_b));
    DrainAsTheDriverDoes();
    const std::vector<SDL_Event> taken = later.Take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].key.keysym.sym, SDLK_b);
}

} // namespace
