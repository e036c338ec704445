// A line of overlay text queued for this frame.
#pragma once

#include <cstdint>
#include <string>

#include "base/Colour.h"

namespace rt {

struct TextItem {
    int32_t x = 0;  // from the client area's left edge
    int32_t y = 0;  // from its top edge
    std::wstring text;
    Colour colour;    // red, green and blue are drawn
};

} // namespace rt
