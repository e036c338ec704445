// Packing a float colour into a texel.
#pragma once

#include <cstdint>

// One channel in 0..1 to a byte: scaled by 255 and truncated. Values outside
// 0..1 are clamped (NaN gives 0) so they never spill into the next channel.
inline uint32_t ChannelByte(float value) {
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return uint32_t(scaled);
}

// Four floats red, green, blue, alpha to alpha << 24 | red << 16 | green << 8 | blue.
inline uint32_t PackTexel(const float* rgba) {
    if (rgba == nullptr) return 0;
    return ChannelByte(rgba[3]) << 24 | ChannelByte(rgba[0]) << 16 | ChannelByte(rgba[1]) << 8 |
           ChannelByte(rgba[2]);
}
