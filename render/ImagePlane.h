// The camera's image plane over the whole client area, at the far distance
// in front of the eye; primary rays leave the eye through its points.
#pragma once

#include <cstdint>

#include "base/Vec3.h"
#include "scene/CameraState.h"

namespace rt {

struct ImagePlane {
    // The top-left corner of the client area's plane.
    Vec3 corner;
    // The camera's right and up rows as stored, not renormalised.
    Vec3 right, up;
    // Plane units per pixel.
    float stepX = 0, stepY = 0;

    // The top-left corner of pixel (x, y), y counted from the top; no
    // half-pixel offset.
    Vec3 PointOf(uint32_t x, uint32_t y) const {
        return corner + right * (float(x) * stepX) - up * (float(y) * stepY);
    }
};

// The plane the camera sees over a client area of width x height pixels
// (both at least 1); the vertical field of view spans the height.
ImagePlane MakeImagePlane(const CameraState& camera, uint32_t width, uint32_t height);

} // namespace rt
