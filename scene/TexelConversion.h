// Packing a float colour into a texel.
#pragma once

#include <cstdint>

#include "render/Colour.h"

// Four floats red, green, blue, alpha to alpha << 24 | red << 16 | green << 8
// | blue; each channel clamped, so that none spills into the next.
inline uint32_t PackTexel(const float* rgba) {
    if (rgba == nullptr) return 0;
    return uint32_t(ChannelByte(rgba[3])) << 24 | uint32_t(ChannelByte(rgba[0])) << 16 |
           uint32_t(ChannelByte(rgba[1])) << 8 | uint32_t(ChannelByte(rgba[2]));
}
