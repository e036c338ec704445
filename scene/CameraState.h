// The camera and background of the frame, as the last BeginScene set them.
#pragma once

#include <cstdint>

#include "base/Vec3.h"

namespace rt {

struct CameraState {
    // Orientation rows exactly as the host passed them, not normalised; the
    // camera looks along -back.
    Vec3 right;
    Vec3 up;
    Vec3 back;
    Vec3 eye;
    // Distance of the image plane, and the length of primary rays.
    float farDistance = 0;
    // Vertical, in radians.
    float fieldOfView = 0;
    // Packed as 0x00BBGGRR: red in the low byte.
    uint32_t clearColour = 0;
    float toneMappingKey = 1.0f;
};

// Red, green and blue in 0..1 packed as 0x00BBGGRR: each channel times 255,
// truncated, clamped to 0..255 so that it never spills into its neighbour's
// byte (NaN gives 0).
uint32_t PackedRgbOf(const float* rgb);

} // namespace rt
