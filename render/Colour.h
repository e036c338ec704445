// A colour inside the renderer: four floats red, green, blue, alpha in 0..1.
#pragma once

#include <cstdint>

struct Colour {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Colour operator+(Colour c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Colour operator*(Colour c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr Colour operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
};

// An 8-bit channel becomes a float by this factor (1/255 as the renderer spells it).
inline constexpr float kByteToFloat = 0.003921569f;

// A packed texel (alpha 24-31, red 16-23, green 8-15, blue 0-7) as a colour.
constexpr Colour UnpackTexel(uint32_t texel) {
    return {float((texel >> 16) & 0xFF) * kByteToFloat, float((texel >> 8) & 0xFF) * kByteToFloat,
            float(texel & 0xFF) * kByteToFloat, float(texel >> 24) * kByteToFloat};
}
