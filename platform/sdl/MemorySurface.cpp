/*
 * Keeps the frame buffer as a vector of 32-bit pixels in bottom-up rows and hands measuring and
 * text drawing to the optional FreeTypeFont, doing nothing or reporting false when there is none.
 */
#include "MemorySurface.h"

#include <algorithm>

namespace platform::sdl {

MemorySurface::MemorySurface(uint32_t width, uint32_t height, FreeTypeFont* font)
    : width(width), height(height), font(font), pixels(size_t{width} * height) {}

void MemorySurface::Fill(const Rect& area, PackedRgb colour) {
    // Blue, green, red, alpha bytes in memory: 0xAARRGGBB as a 32-bit value.
    const uint32_t value = 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) |
                           (colour >> 16 & 0xFFu);
    const int32_t left = std::max(area.left, 0);
    const int32_t right = std::min(area.right, int32_t(width));
    const int32_t top = std::max(area.top, 0);
    const int32_t bottom = std::min(area.bottom, int32_t(height));
    // Clipped to the surface; an empty height needs no test here because the loop then never runs.
    if (left >= right) return;
    for (int32_t y = top; y < bottom; ++y) {
        uint32_t* row = pixels.data() + size_t(height - 1 - uint32_t(y)) * width;
        std::fill(row + left, row + right, value);
    }
}

bool MemorySurface::CharacterWidths(uint32_t codePoint, AbcWidths& widths) {
    return font != nullptr && font->CharacterWidths(codePoint, widths);
}

void MemorySurface::WriteText(int32_t x, int32_t y, const wchar_t* text, size_t length,
                              PackedRgb colour) {
    if (font != nullptr) font->Draw(View(), x, y, text, length, colour);
}

} // namespace platform::sdl
