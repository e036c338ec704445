// The primary-ray pass over the centred picture: one parallel loop per
// 16-row band, tiles of 16 x 16 pixels handed out one per grab, each tile
// traced in 2 x 2 packets, shaded and written straight into the frame
// buffer. Nothing is allocated per frame.
#pragma once

#include <cstdint>

#include "base/FloatImage.h"
#include "render/ImagePlane.h"
#include "render/PictureLayout.h"
#include "render/ShadingContext.h"

namespace rt {

// Where a band's results go.
struct FrameTarget {
    // The frame buffer: width x height pixels of blue, green, red, alpha,
    // bottom-up (client row y in memory row height - 1 - y).
    uint8_t* pixels = nullptr;
    uint32_t width = 0, height = 0;
    // Client-sized; null when no indirect sample is kept this frame.
    FloatImage* indirect = nullptr;
};

// Traces every tile of `layout` that lies wholly inside the target, band
// by band in one parallel pass. Pixels whose ray meets nothing shaded keep
// what they hold.
void TracePicture(const ShadingContext& context, const ImagePlane& plane,
                  const PictureLayout& layout, float farDistance, const FrameTarget& target);

} // namespace rt
