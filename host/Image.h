// An in-memory host image of float pixels (red, green, blue, alpha).
#pragma once

#include <cstddef>
#include <vector>

#include "sdk/HostImage.h"

namespace host {

class Image final : public CorvaneC_SDK_105::HostImage {
public:
    Image(uint32_t width, uint32_t height);
    Image(uint32_t width, uint32_t height, std::vector<float> rgba);

    uint32_t GetWidth() override { return width; }
    uint32_t GetHeight() override { return height; }
    const float* GetPixel(uint32_t x, uint32_t y) override;

    float* Pixel(uint32_t x, uint32_t y) { return &rgba[(std::size_t(y) * width + x) * 4]; }

private:
    uint32_t width, height;
    std::vector<float> rgba;
};

} // namespace host
