#include "viewer/look/CameraJitter.h"

#include <algorithm>
#include <cmath>

namespace viewer {

using rt::Vec3;


namespace {

// The radical inverse of `index` in `base`: its digits mirrored behind the
// point (Halton, "On the efficiency of certain quasi-random sequences of
// points in evaluating multi-dimensional integrals", 1960).
float RadicalInverse(uint32_t index, uint32_t base) {
    float inverse = 0, digitWeight = 1.0f / float(base);
    for (; index > 0; index /= base, digitWeight /= float(base))
        inverse += float(index % base) * digitWeight;
    return inverse;
}

} // namespace

SubPixel JitterOffset(uint32_t index) {
    // From 1: index 0 would put every first frame on the pixel's corner.
    return {RadicalInverse(index + 1, 2) - 0.5f, RadicalInverse(index + 1, 3) - 0.5f};
}

host::Camera Jittered(const host::Camera& camera, SubPixel offset, uint32_t clientHeight) {
    // The angle one pixel spans in the middle of the image plane, which
    // covers the window's height within the field of view.
    const float pixelAngle =
        2 * std::tan(camera.fieldOfView * 0.5f) / float(std::max(clientHeight, 1u));
    const float yaw = offset.dx * pixelAngle, pitch = offset.dy * pixelAngle;
    const std::array<float, 9>& o = camera.orientation;
    Vec3 right = Vec3::Load(&o[0]), up = Vec3::Load(&o[3]), back = Vec3::Load(&o[6]);
    // Turning the view toward the right moves what a pixel sees right.
    const Vec3 turnedRight = right * std::cos(yaw) + back * std::sin(yaw);
    back = back * std::cos(yaw) - right * std::sin(yaw);
    right = turnedRight;
    // Tipping it down moves what a pixel sees down.
    const Vec3 tippedUp = up * std::cos(pitch) - back * std::sin(pitch);
    back = back * std::cos(pitch) + up * std::sin(pitch);
    up = tippedUp;
    host::Camera jittered = camera;
    jittered.orientation = {right.x, right.y, right.z, up.x, up.y, up.z, back.x, back.y, back.z};
    return jittered;
}

} // namespace viewer
