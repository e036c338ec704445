// Four floats per pixel at the client size, where the indirect-light passes
// keep their samples.
//
// Layout: entry (x, y) belongs to client pixel (x, y), y counted from the
// top, at index y x width + x; each entry is 16 bytes (red, green, blue, and
// a fourth float whose sign bit marks "no sample"), 16-byte aligned so that
// an entry loads as one SIMD vector.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

class FloatImage {
public:
    FloatImage() = default;
    FloatImage(const FloatImage&) = delete;
    FloatImage& operator=(const FloatImage&) = delete;
    ~FloatImage() { Release(); }

    // Contents undefined afterwards. Throws std::bad_alloc, leaving the image
    // empty, when the memory is not there.
    void Resize(uint32_t width, uint32_t height);
    void Release();

    uint32_t Width() const { return width; }
    uint32_t Height() const { return height; }
    float* Data() { return data; }
    float* At(uint32_t x, uint32_t y) { return data + (size_t{y} * width + x) * 4; }
    const float* At(uint32_t x, uint32_t y) const { return data + (size_t{y} * width + x) * 4; }

private:
    uint32_t width = 0;
    uint32_t height = 0;
    float* data = nullptr;
};

} // namespace rt
