// The viewer without a user: renders a number of frames from the framing
// camera, prints the frame rate and writes the picture as a PNG file: the
// traced picture alone, or the whole window with --window, averaged over
// jittered frames with --accumulate.
#pragma once

#include <cstdint>

#include "viewer/run/ViewerRun.h"

namespace viewer {

// Answers the exit code: kInterrupted when Ctrl-C stopped the frames.
int RunBatch(const ViewerRun& run, uint32_t frames);

} // namespace viewer
