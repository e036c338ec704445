// A line of overlay text queued for this frame.
#pragma once

#include <cstdint>
#include <string>

#include "Rgba.h"

struct TextItem {
    int32_t x = 0;  // from the client area's left edge
    int32_t y = 0;  // from its top edge
    std::wstring text;
    Rgba colour;    // red, green and blue are drawn
};
