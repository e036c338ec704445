// The 32-bit picture every frame is drawn into: a platform surface that the
// window can show and the overlay font can write on.
//
// Layout: width x height pixels of four bytes blue, green, red, alpha
// (renderers write alpha 255; presentation ignores it). Rows of width x 4
// bytes follow each other without a gap, bottom-up: memory row 0 is the
// window's bottom row, so client row y lives in memory row height - 1 - y.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Platform.h"

namespace rt {

class FrameBuffer {
public:
    static constexpr size_t kBytesPerPixel = 4;

    // Replaces the surface by a new one of width x height for drawing in
    // `window` with `font` (may be null; must outlive the surface). Throws
    // Corvane::Exception "Can't create the GDI DIB!" or "Can't create a
    // compatible DC!", leaving no surface.
    void Create(platform::Platform& platform, platform::Window& window, platform::Font* font,
                uint32_t width, uint32_t height);
    void Release();

    bool Exists() const { return surface != nullptr; }
    uint32_t Width() const { return width; }
    uint32_t Height() const { return height; }
    size_t RowBytes() const { return size_t{width} * kBytesPerPixel; }

    // Null while there is no surface.
    uint8_t* Pixels() { return surface ? surface->Pixels() : nullptr; }
    uint8_t* MemoryRow(uint32_t memoryRow) { return Pixels() + memoryRow * RowBytes(); }
    uint8_t* ClientRow(uint32_t y) { return MemoryRow(height - 1 - y); }

    platform::Surface& Surface() { return *surface; }

private:
    std::unique_ptr<platform::Surface> surface;
    uint32_t width = 0;
    uint32_t height = 0;
};

} // namespace rt
