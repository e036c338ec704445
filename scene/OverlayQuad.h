// A 2D rectangle queued for this frame, textured or plain, drawn over the
// picture.
#pragma once

#include <cstdint>

#include "base/Colour.h"

namespace rt {

struct OverlayQuad {
    // Client pixels; right and bottom are exclusive.
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t right = 0;
    uint32_t bottom = 0;
    Colour colour;  // multiplies the texture, or is the colour without one
    float leftU = 0;
    float topV = 0;
    float rightU = 0;
    float bottomV = 0;
};

} // namespace rt
