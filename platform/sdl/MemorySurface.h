// The frame buffer's surface on Linux: plain memory in the layout the driver
// expects, drawn on with the FreeType overlay font and copied into the
// window by SdlWindow::Present.
#pragma once

#include <vector>

#include "FreeTypeFont.h"
#include "platform/Platform.h"

namespace platform::sdl {

class MemorySurface final : public Surface {
public:
    // Throws std::bad_alloc when the memory is not there.
    MemorySurface(uint32_t width, uint32_t height, FreeTypeFont* font);

    uint8_t* Pixels() override { return reinterpret_cast<uint8_t*>(pixels.data()); }
    void Fill(const Rect& area, PackedRgb colour) override;
    bool CharacterWidths(uint32_t codePoint, AbcWidths& widths) override;
    void WriteText(int32_t x, int32_t y, const wchar_t* text, size_t length,
                   PackedRgb colour) override;

    PixelView View() { return {pixels.data(), int32_t(width), int32_t(height)}; }

private:
    uint32_t width;
    uint32_t height;
    FreeTypeFont* font;
    std::vector<uint32_t> pixels;
};

} // namespace platform::sdl
