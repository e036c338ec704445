#include "render/OverlayQuads.h"

#include <algorithm>
#include <cstddef>

#include "base/Colour.h"
#include "surface/TextureSampling.h"

namespace rt {

namespace {

constexpr std::size_t kBytesPerPixel = 4;
// Opaque enough to replace the pixel instead of blending with it.
constexpr float kOpaqueAlpha = 0.99f;

// Rounded to nearest; out of range (or NaN) saturates rather than spilling
// into a wrong byte.
uint8_t RoundedByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 255.0f) return 255;
    return uint8_t(value + 0.5f);
}

// Pixel bytes blue, green, red, alpha; alpha is left as it is.
void BlendPixel(uint8_t* pixel, Colour source) {
    Colour out = source * 255.0f;
    if (!(source.a > kOpaqueAlpha)) {
        const Colour under{float(pixel[2]) * kByteToFloat, float(pixel[1]) * kByteToFloat,
                           float(pixel[0]) * kByteToFloat, 1.0f};
        out = (under * (1.0f - source.a) + source * source.a) * 255.0f;
    }
    pixel[0] = RoundedByte(out.b);
    pixel[1] = RoundedByte(out.g);
    pixel[2] = RoundedByte(out.r);
}

// Rows run from top to bottom compared as unsigned values, so a quad above
// the client area (a negative top) draws nothing; columns run from left to
// right compared as signed values, so one left of it draws its visible part.
// Both loops are clipped to the client area first: a quad whose corners
// wrapped around would otherwise walk billions of pixels to draw none.
void DrawQuad(uint8_t* pixels, uint32_t width, uint32_t height, const OverlayQuad& quad,
              const TextureImage* texture) {
    const uint32_t rowEnd = std::min(quad.bottom, height);
    const int64_t left = int32_t(quad.left);
    const int64_t columnBegin = std::max<int64_t>(left, 0);
    const int64_t columnEnd = std::min<int64_t>(int32_t(quad.right), width);
    if (quad.top >= rowEnd || columnBegin >= columnEnd) return;

    const Colour colour = quad.colour;
    const float du = (quad.rightU - quad.leftU) / float(quad.right - quad.left);
    const float dv = (quad.bottomV - quad.topV) / float(quad.bottom - quad.top);
    float v = quad.topV;
    for (uint32_t y = quad.top; y < rowEnd; ++y, v += dv) {
        uint8_t* row = pixels + std::size_t(height - 1 - y) * width * kBytesPerPixel;
        for (int64_t x = columnBegin; x < columnEnd; ++x) {
            Colour source = colour;
            if (texture != nullptr)
                source = source * SampleTexture(*texture, quad.leftU + float(x - left) * du, v,
                                                false);
            BlendPixel(row + x * kBytesPerPixel, source);
        }
    }
}

} // namespace

void DrawOverlayQuads(uint8_t* pixels, uint32_t width, uint32_t height, const QuadMap& quads,
                      const TextureRegistry& live, const FrameQuad* extra) {
    const auto drawExtra = [&] {
        if (extra != nullptr) DrawQuad(pixels, width, height, extra->quad, extra->texture);
        extra = nullptr;
    };
    for (const auto& [handle, queued] : quads) {
        if (extra != nullptr && quads.key_comp()(extra->handle, handle)) drawExtra();
        const TextureImage* texture = FindTexture(live, handle);
        const bool drawable = handle == nullptr ||
                              (texture != nullptr && texture->Serial() == queued.textureSerial);
        if (drawable)
            for (const OverlayQuad& quad : queued.quads)
                DrawQuad(pixels, width, height, quad, texture);
        if (extra != nullptr && extra->handle == handle) drawExtra();
    }
    drawExtra();
}

} // namespace rt
