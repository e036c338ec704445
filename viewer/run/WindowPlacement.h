// Where a window goes so that all of it, frame included, lies on the part of
// the desktop that panels leave free.
#pragma once

namespace viewer {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// The frame the window system draws around a client area, in pixels.
struct FrameBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The client rectangle of a window moved, and shrunk where it is larger,
// to fit inside `usable`; one that fits already stays where it is.
ScreenRect PlaceInside(ScreenRect client, FrameBorders borders, ScreenRect usable);

} // namespace viewer
