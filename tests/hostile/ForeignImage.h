// The host's image: float pixels red, green, blue, alpha; any values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "UnusedSlot.h"

namespace hostile {

class ForeignImage final {
public:
    ForeignImage(uint32_t width, uint32_t height, std::vector<float> rgba)
        : width(width), height(height), rgba(std::move(rgba)) {}

    HOSTILE_UNUSED_SLOT(0)
    virtual uint32_t Width() { return width; }                          // 1
    virtual uint32_t Height() { return height; }                        // 2
    HOSTILE_UNUSED_SLOT(3) HOSTILE_UNUSED_SLOT(4) HOSTILE_UNUSED_SLOT(5) HOSTILE_UNUSED_SLOT(6)
    HOSTILE_UNUSED_SLOT(7) HOSTILE_UNUSED_SLOT(8) HOSTILE_UNUSED_SLOT(9) HOSTILE_UNUSED_SLOT(10)
    HOSTILE_UNUSED_SLOT(11)
    // 12: a pixel outside the image is counted, never read.
    virtual const float* Pixel(uint32_t x, uint32_t y) {
        if (x >= width || y >= height) {
            ++outsideReads;
            return outside;
        }
        return &rgba[(size_t(y) * width + x) * 4];
    }

    uint32_t width, height;
    std::vector<float> rgba;
    int outsideReads = 0;
    float outside[4] = {0, 0, 0, 0};
};

} // namespace hostile
