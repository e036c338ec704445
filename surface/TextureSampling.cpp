/*
 * Samples textures by repeating coordinate and cubemaps by direction, unpacking texels to Colour.
 * Fraction reduces a coordinate into [0, 1) before scaling onto the texel grid; ClampUnit keeps a
 * face coordinate inside its face.
 */
#include "surface/TextureSampling.h"

#include <cmath>
#include <cstdint>

namespace rt {

namespace {

// The fraction of a coordinate in [0, 1). Values beyond a 32-bit integer
// (and NaN) give 0, so a hostile coordinate still lands on a texel.
float Fraction(float value) {
    // The negated compare also catches NaN, which fails every comparison.
    if (!(std::fabs(value) < 2147483648.0f)) return 0.0f;
    float whole = float(int32_t(value));
    // Truncation rounds negatives up, so step down: -0.25 truncates to 0, becomes -1, and yields
    // 0.75.
    if (whole > value) whole -= 1.0f;
    const float fraction = value - whole;
    // A tiny negative such as -1e-8 gives 1 - 1e-8, which rounds to 1.0f and is folded to 0.
    return fraction < 1.0f ? fraction : 0.0f;
}

// Clamped to [-1, 1]; NaN (a zero direction) goes to -1.
float ClampUnit(float value) { return value > -1.0f ? (value < 1.0f ? value : 1.0f) : -1.0f; }

} // namespace

Colour SampleTexture(const TextureImage& texture, float u, float v, bool bilinear) {
    const uint32_t lastColumn = texture.Width() - 1;
    const uint32_t lastRow = texture.Height() - 1;
    // Scaled by W - 1: with W = 5, u = 0.5 gives px = 2, which is column 2.
    const float px = float(lastColumn) * Fraction(u);
    const float py = float(lastRow) * Fraction(v);
    const uint32_t x0 = uint32_t(px);
    const uint32_t y0 = uint32_t(py);
    const Colour c00 = UnpackTexel(texture.Texel(x0, y0));
    if (!bilinear) return c00;

    const uint32_t x1 = x0 < lastColumn ? x0 + 1 : lastColumn;
    const uint32_t y1 = y0 < lastRow ? y0 + 1 : lastRow;
    const float ax = px - float(x0);
    const float ay = py - float(y0);
    const Colour c10 = UnpackTexel(texture.Texel(x1, y0));
    const Colour c01 = UnpackTexel(texture.Texel(x0, y1));
    const Colour c11 = UnpackTexel(texture.Texel(x1, y1));
    return (c00 * (1.0f - ax) + c10 * ax) * (1.0f - ay) + (c01 * (1.0f - ax) + c11 * ax) * ay;
}

Colour SampleCubemap(const TextureImage& cubemap, Vec3 d) {
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    uint32_t face;
    float s, t;
    if (ax > ay && ax > az) {
        face = d.x >= 0 ? 0 : 1;
        s = (d.x >= 0 ? -d.z : d.z) / ax;
        t = d.y / ax;
    } else if (ay > ax && ay > az) {
        face = d.y >= 0 ? 2 : 3;
        s = d.x / ay;
        t = (d.y >= 0 ? -d.z : d.z) / ay;
    } else {
        face = d.z >= 0 ? 4 : 5;
        s = (d.z >= 0 ? d.x : -d.x) / az;
        t = d.y / az;
    }
    const float span = cubemap.WidthMinusOne();
    // s from -1 to 1 maps onto columns 0 to W - 1; each face's rows start at face times W, so face
    // 2 of a 64-wide map uses rows 128 to 191.
    const uint32_t column = uint32_t((ClampUnit(s) + 1.0f) * 0.5f * span);
    const uint32_t row = face * cubemap.Width() + uint32_t((ClampUnit(t) + 1.0f) * 0.5f * span);
    return UnpackTexel(cubemap.Texel(column, row));
}

} // namespace rt
