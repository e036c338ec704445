// The sizes the user may give the driver's window: at least 800 x 600, and at
// most what the last Initialize of any driver in this process allowed (one
// value for the whole process; none until the first Initialize). Host thread
// only.
#pragma once

#include "platform/Platform.h"

namespace rt {

void SetMaximumWindowSize(platform::Size size);

// Asked by the window system whenever the user sizes a driver window.
platform::TrackingSizes WindowTrackingSizes();

} // namespace rt
