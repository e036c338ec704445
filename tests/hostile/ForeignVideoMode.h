// A video mode the host made itself rather than took from the driver's list.
#pragma once

#include <cstdint>
#include <cwchar>

#include "Slots.h"
#include "UnusedSlot.h"

namespace hostile {

class ForeignVideoMode final {
public:
    ForeignVideoMode(uint32_t width, uint32_t height, uint32_t bits, uint32_t hertz)
        : width(width), height(height), bits(bits), hertz(hertz) {}

    HOSTILE_UNUSED_SLOT(0)
    virtual uint32_t Width() { return width; }          // 1
    virtual uint32_t Height() { return height; }        // 2
    virtual uint32_t BitsPerPixel() { return bits; }    // 3
    virtual uint32_t RefreshRate() { return hertz; }    // 4
    virtual uint32_t Antialiasing() { return 0; }       // 5
    // 6: writes through the text object's slot 7, as a host's mode would.
    virtual void Describe(void* text) {
        wchar_t buffer[64];
        std::swprintf(buffer, 64, L"%ux%u %ubpp %uHz (host's own)", width, height, bits, hertz);
        Call<bool>(text, string_slot::kSetWide, static_cast<const wchar_t*>(buffer));
    }

    uint32_t width, height, bits, hertz;
};

} // namespace hostile
