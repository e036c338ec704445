// Sub-pixel camera jitter for an anti-aliased still. The driver traces one
// ray through each pixel's corner and takes no offset for its image plane,
// so the camera itself turns by a fraction of a pixel from frame to frame;
// averaged, the frames sample every pixel across its area.
#pragma once

#include <cstdint>

#include "host/FrameValues.h"

namespace viewer {

// Pixels to the right and down, both within [-0.5, 0.5).
struct SubPixel {
    float dx = 0, dy = 0;
};

// The offset for frame `index` (from 0): the Halton sequence in bases 2 and
// 3, which spreads any number of frames evenly over the pixel.
SubPixel JitterOffset(uint32_t index);

// The camera turned so that, in a window of `clientHeight` rows, the middle
// of the picture moves by `offset`: its samples land that far right and
// down of where they were.
host::Camera Jittered(const host::Camera& camera, SubPixel offset, uint32_t clientHeight);

} // namespace viewer
