// The viewer with a user: frames one after another in the driver's window,
// the camera and the display modes following the mouse and the keys, until
// Escape, the window's close button or Ctrl-C.
#pragma once

#include "ViewerRun.h"

namespace viewer {

// Answers the exit code.
int RunInteractive(const ViewerRun& run);

} // namespace viewer
