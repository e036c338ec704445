/*
 * Holds a row-major float RGBA image, four floats per pixel, for the driver to read.
 */
#include "Image.h"

#include <stdexcept>

namespace host {

Image::Image(uint32_t width, uint32_t height)
    : Image(width, height, std::vector<float>(std::size_t(width) * height * 4, 0.0f)) {}

Image::Image(uint32_t width, uint32_t height, std::vector<float> pixels)
    : width(width), height(height), rgba(std::move(pixels)) {
    // Computed in size_t so that width * height * 4 cannot wrap in 32 bits.
    if (rgba.size() != std::size_t(width) * height * 4)
        throw std::invalid_argument("image pixel count does not match its size");
}

const float* Image::GetPixel(uint32_t x, uint32_t y) { return Pixel(x, y); }

} // namespace host
