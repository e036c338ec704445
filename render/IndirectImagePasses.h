// The passes that bring the indirect-light samples into the picture, run in
// this order by the ray tracer in frames with indirect light: ClearIndirect
// before tracing; after it InterpolateIndirect, ToneMapIndirect and
// CompositeIndirect.
//
// Each works on the traced region of the image, columns xMargin ..
// width - xMargin - 1 and rows yMargin .. height - yMargin - 1. Samples sit at
// the top-left pixels of the region's 2 x 2 quads; an entry whose fourth
// float has its sign bit set holds none.
#pragma once

#include <cstdint>

#include "base/FloatImage.h"

namespace rt {

// Every entry of the region becomes (0, 0, 0, -1): no sample.
void ClearIndirect(FloatImage& image, uint32_t xMargin, uint32_t yMargin);

// Fills the three other pixels of each quad from the samples at its corners
// and those of the quads to its right and below, all four floats averaged.
// The last sample column and row have no such neighbours and keep theirs.
void InterpolateIndirect(FloatImage& image, uint32_t xMargin, uint32_t yMargin);

// Compresses the samples with the global photographic operator of Reinhard
// et al. ("Photographic Tone Reproduction for Digital Images", 2002): the
// log-average luminance, taken as the mean of the rows' means, is mapped to
// key, and each sample's luminance L to L / (1 + L). Entries without a
// sample become (0, 0, 0), so that they add nothing; every entry's fourth
// float becomes 1.
void ToneMapIndirect(FloatImage& image, uint32_t xMargin, uint32_t yMargin, float key);

// Adds strength x each entry to the frame-buffer pixel of the same place,
// clamped to 0..1. pixels: the frame buffer at the image's size, four bytes
// blue, green, red, alpha per pixel, rows bottom-up.
void CompositeIndirect(uint8_t* pixels, const FloatImage& image, float strength,
                       uint32_t xMargin, uint32_t yMargin);

} // namespace rt
