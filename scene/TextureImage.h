// The texels of a texture: packed 32-bit texels (alpha in bits 24-31, red
// 16-23, green 8-15, blue 0-7; in memory blue, green, red, alpha like a
// frame-buffer pixel), row by row from row 0, in a 16-byte-aligned block it
// owns. A cubemap is six square faces stacked vertically: +X, -X, +Y, -Y,
// +Z, -Z. The passes read textures only through this.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

class TextureImage {
public:
    // Texels are left uninitialised; throws std::bad_alloc.
    TextureImage(uint32_t width, uint32_t height);
    TextureImage(TextureImage&& other) noexcept;
    TextureImage(const TextureImage&) = delete;
    TextureImage& operator=(const TextureImage&) = delete;
    TextureImage& operator=(TextureImage&&) = delete;
    ~TextureImage();

    uint32_t Width() const { return width; }
    uint32_t Height() const { return height; }
    // The float value of width - 1, by which the samplers scale coordinates.
    float WidthMinusOne() const { return widthMinusOne; }
    uint32_t Texel(uint32_t x, uint32_t y) const { return texels[std::size_t(y) * width + x]; }
    uint32_t* Texels() { return texels; }
    uint64_t ByteSize() const { return uint64_t(width) * height * sizeof(uint32_t); }
    // Unique among all texels this process ever made, unlike an address,
    // which the allocator may hand to the next texture.
    uint64_t Serial() const { return serial; }

private:
    uint64_t serial;
    uint32_t* texels = nullptr;
    uint32_t width;
    uint32_t height;
    float widthMinusOne;
};

} // namespace rt
