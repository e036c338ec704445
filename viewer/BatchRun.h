// The viewer without a user: renders a number of frames from the framing
// camera, writes the last picture as a PNG file into the output folder and
// prints the frame rate.
#pragma once

#include <cstdint>

#include "ViewerRun.h"

namespace viewer {

// Answers the exit code: kInterrupted when Ctrl-C stopped the frames.
int RunBatch(const ViewerRun& run, uint32_t frames);

} // namespace viewer
