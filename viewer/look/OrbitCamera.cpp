#include "viewer/look/OrbitCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace viewer {


namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRadiansPerPixel = 2 * kPi / OrbitCamera::kPixelsPerTurn;
// In framing radii: close enough to look at detail, far enough to see the
// scene as a speck.
constexpr float kNearest = 0.05f, kFarthest = 50;

} // namespace

OrbitCamera::OrbitCamera(const Bounds3& bounds, ClientSize client)
    : bounds(bounds), radius(FramingRadius(bounds)) {
    Reset(client);
}

void OrbitCamera::Reset(ClientSize client) {
    // The driver's image plane spans the whole window but it traces only the
    // middle: frame the scene for the field of view the traced picture covers.
    const ClientSize picture = TracedPicture(client);
    const float share = float(picture.height) / float(std::max(client.height, 1u));
    const float pictureFieldOfView = 2 * std::atan(std::tan(kFieldOfView * 0.5f) * share);
    const float aspect = float(picture.width) / float(std::max(picture.height, 1u));
    pose = FramingPose(bounds, aspect, pictureFieldOfView);
}

void OrbitCamera::Orbit(float dx, float dy) {
    // Dragging right carries the scene's front to the right: the eye goes left.
    pose.azimuth = std::remainder(pose.azimuth - dx * kRadiansPerPixel, 2 * kPi);
    // Dragging down tips the scene's top toward the viewer: the eye rises.
    pose.elevation = std::clamp(pose.elevation + dy * kRadiansPerPixel, -kPi / 2 + kPoleMargin,
                                kPi / 2 - kPoleMargin);
}

void OrbitCamera::Pan(float dx, float dy, ClientSize client) {
    const host::Camera view = View();
    const Vec3 right = Vec3::Load(&view.orientation[0]), up = Vec3::Load(&view.orientation[3]);
    // The window's height in world units at the target's distance, per pixel.
    const float worldPerPixel =
        pose.distance * 2 * std::tan(kFieldOfView * 0.5f) / float(std::max(client.height, 1u));
    pose.target += (right * -dx + up * dy) * worldPerPixel;
}

void OrbitCamera::Zoom(float steps) {
    pose.distance = std::clamp(pose.distance * std::pow(kZoomStep, steps), kNearest * radius,
                               kFarthest * radius);
}

} // namespace viewer
