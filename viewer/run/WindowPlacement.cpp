#include "viewer/run/WindowPlacement.h"

#include <algorithm>

namespace viewer {

namespace {

// The start of a span of `length` moved to lie within [low, low + room),
// its far end first, so that a span too long still shows its start.
int FitSpan(int start, int length, int low, int room) {
    return std::max(std::min(start, low + room - length), low);
}

} // namespace

ScreenRect PlaceInside(ScreenRect client, FrameBorders borders, ScreenRect usable) {
    const int frameWidth = borders.left + borders.right, frameHeight = borders.top + borders.bottom;
    client.width = std::max(std::min(client.width, usable.width - frameWidth), 1);
    client.height = std::max(std::min(client.height, usable.height - frameHeight), 1);
    client.x = FitSpan(client.x - borders.left, client.width + frameWidth, usable.x, usable.width) +
               borders.left;
    client.y = FitSpan(client.y - borders.top, client.height + frameHeight, usable.y,
                       usable.height) +
               borders.top;
    return client;
}

} // namespace viewer
