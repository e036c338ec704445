/*
 * Builds the camera's image plane at the far distance. The half-height comes from tan(fov / 2) x
 * far, and the half-width is that times the aspect ratio.
 */
#include "render/ImagePlane.h"

#include <cmath>

namespace rt {

ImagePlane MakeImagePlane(const CameraState& camera, uint32_t width, uint32_t height) {
    const float farDistance = camera.farDistance;
    const float halfHeight = std::tan(camera.fieldOfView * 0.5f) * farDistance;
    const float halfWidth = (float(width) / float(height)) * halfHeight;
    ImagePlane plane;
    plane.right = camera.right;
    plane.up = camera.up;
    // With a 90-degree field of view, far 1 and height 320, the step is 2 / 320 = 0.00625. stepX
    // comes out the same, so pixels are square.
    plane.stepY = halfHeight * 2.0f / float(height);
    plane.stepX = halfWidth * 2.0f / float(width);
    // The corner is reached by moving forward (minus back), up by the half-height and left by the
    // half-width.
    plane.corner = camera.eye - camera.back * farDistance + camera.up * halfHeight -
                   camera.right * halfWidth;
    return plane;
}

} // namespace rt
