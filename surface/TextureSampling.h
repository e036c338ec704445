// Texture lookups for shading, photons and overlays: a repeating 2D lookup by
// texture coordinate and a nearest lookup in a cubemap by direction. Pure
// reads of immutable texels: any number of threads may sample at once.
#pragma once

#include "base/Colour.h"
#include "base/Vec3.h"
#include "scene/TextureImage.h"

namespace rt {

// Repeats outside [0, 1); bilinear or nearest. [0, 1) maps onto columns
// [0, W - 1) and rows [0, H - 1); the bilinear neighbour is clamped at the
// last column and row, not wrapped.
Colour SampleTexture(const TextureImage& texture, float u, float v, bool bilinear);

// Nearest texel of the face the direction's major axis picks; ties for the
// largest component go to z. The direction need not be normalised.
Colour SampleCubemap(const TextureImage& cubemap, Vec3 direction);

} // namespace rt
