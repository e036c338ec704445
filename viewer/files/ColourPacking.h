// Vertex colours as host meshes answer them: one 32-bit word with alpha in
// bits 24-31, red 16-23, green 8-15 and blue 0-7.
#pragma once

#include <cmath>
#include <cstdint>

namespace viewer {

// A channel in 0..1 as a byte, rounded to the nearest step; out-of-range
// values and NaN are clamped so they never spill into a neighbouring channel.
inline uint32_t ChannelByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return static_cast<uint32_t>(std::lround(value * 255.0f));
}

inline uint32_t PackArgb(float red, float green, float blue, float alpha = 1.0f) {
    return ChannelByte(alpha) << 24 | ChannelByte(red) << 16 | ChannelByte(green) << 8 |
           ChannelByte(blue);
}

} // namespace viewer
