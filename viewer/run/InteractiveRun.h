// The viewer with a user: the driver's window shows the scene, the camera and
// the display modes following the mouse and the keys, until Escape, the
// window's close button or Ctrl-C. A frame is rendered only when something
// it shows has changed; in between the viewer sleeps until an event comes.
#pragma once

#include "viewer/run/ViewerRun.h"

namespace viewer {

// Answers the exit code: kInterrupted after Ctrl-C.
int RunInteractive(const ViewerRun& run);

} // namespace viewer
