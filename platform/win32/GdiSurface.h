// The frame buffer's memory on Windows: a 32-bit bottom-up DIB section
// selected into a memory device context, which carries the overlay font for
// text and is the source of every Present.
#pragma once

#include <windows.h>

#include <memory>

#include "GdiFont.h"
#include "platform/Platform.h"

namespace platform::win32 {

class GdiSurface final : public Surface {
public:
    // A surface compatible with `windowContext` (may be null: the screen),
    // or null with the reason in `failure`. `font` may be null and must
    // outlive the surface.
    static std::unique_ptr<GdiSurface> Create(HDC windowContext, uint32_t width, uint32_t height,
                                              GdiFont* font, SurfaceFailure& failure);
    ~GdiSurface() override;
    GdiSurface(const GdiSurface&) = delete;
    GdiSurface& operator=(const GdiSurface&) = delete;

    uint8_t* Pixels() override { return bits; }
    void Fill(const Rect& area, PackedRgb colour) override;
    bool CharacterWidths(uint32_t codePoint, AbcWidths& widths) override;
    void WriteText(int32_t x, int32_t y, const wchar_t* text, size_t length,
                   PackedRgb colour) override;

    HDC MemoryContext() const { return memoryContext; }

private:
    GdiSurface(HBITMAP bitmap, uint8_t* bits, HDC memoryContext, bool hasFont)
        : bitmap(bitmap), bits(bits), memoryContext(memoryContext), hasFont(hasFont) {}

    HBITMAP bitmap;
    uint8_t* bits;
    HDC memoryContext;
    bool hasFont;
};

} // namespace platform::win32
