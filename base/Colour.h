// A colour as the renderer keeps it: four floats red, green, blue, alpha,
// nominally in 0..1; and its conversions to and from bytes.
#pragma once

#include <cstdint>

namespace rt {

struct Colour {
    float r = 0, g = 0, b = 0, a = 0;

    // From four consecutive floats, as the host hands colours.
    static Colour Load(const float* p) { return {p[0], p[1], p[2], p[3]}; }

    constexpr Colour operator+(Colour c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Colour operator*(Colour c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr Colour operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Colour& operator+=(Colour c) { return *this = *this + c; }
};

// An 8-bit channel becomes a float by this factor (1/255 as the renderer spells it).
inline constexpr float kByteToFloat = 0.003921569f;

// A packed texel or vertex colour (alpha 24-31, red 16-23, green 8-15,
// blue 0-7) as a colour.
constexpr Colour UnpackTexel(uint32_t texel) {
    return {float((texel >> 16) & 0xFF) * kByteToFloat, float((texel >> 8) & 0xFF) * kByteToFloat,
            float(texel & 0xFF) * kByteToFloat, float(texel >> 24) * kByteToFloat};
}

// Clamped to [0, 1]; NaN becomes 0, so that no hostile value reaches an
// integer conversion.
constexpr float Saturate(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }
constexpr Colour Saturate(Colour c) {
    return {Saturate(c.r), Saturate(c.g), Saturate(c.b), Saturate(c.a)};
}

// A channel as a pixel byte: times 255, truncated toward zero (1.0 gives 255,
// 0.999 gives 254).
constexpr uint8_t ChannelByte(float v) { return uint8_t(Saturate(v) * 255.0f); }

// Four floats red, green, blue, alpha to alpha << 24 | red << 16 | green << 8
// | blue; each channel clamped, so that none spills into the next.
inline uint32_t PackTexel(const float* rgba) {
    if (rgba == nullptr) return 0;
    return uint32_t(ChannelByte(rgba[3])) << 24 | uint32_t(ChannelByte(rgba[0])) << 16 |
           uint32_t(ChannelByte(rgba[1])) << 8 | uint32_t(ChannelByte(rgba[2]));
}

} // namespace rt
