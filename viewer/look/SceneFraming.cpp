#include "viewer/look/SceneFraming.h"

#include <algorithm>
#include <cmath>

namespace viewer {


namespace {

// The camera's view direction, turned a little from straight ahead (+z
// toward the viewer) to the right and tilted down, so that the model shows
// depth and its shadow on the ground.
constexpr float kCameraAzimuth = 0.45f;    // radians, about 26 degrees
constexpr float kCameraElevation = 0.35f;  // about 20 degrees
constexpr float kFramingMargin = 1.1f;     // the bounding sphere fills 90 % of the view
// The light's offset from the centre in framing radii.
constexpr Vec3 kLightOffset{-1.5f, 3.0f, 1.5f};
constexpr float kGroundHalfSize = 4.0f;  // in framing radii
constexpr float kSideBySideGap = 0.2f;  // between models, in their radii

// The bounds' half diagonal, in double: its square overflows a float from
// about 1e19 and vanishes below about 1e-19.
double RadiusOf(const Bounds3& bounds) {
    const double x = double(bounds.max.x) - bounds.min.x, y = double(bounds.max.y) - bounds.min.y,
                 z = double(bounds.max.z) - bounds.min.z;
    return std::sqrt(x * x + y * y + z * z) * 0.5;
}

// Centres the bounds' point `at` (in their own units) at the origin, scaled
// to `radius`.
Placement PlaceAt(const Bounds3& bounds, double radius, Vec3 at = {}) {
    const double current = RadiusOf(bounds);
    const double scale = current > 0 && std::isfinite(current) ? radius / current : 1.0;
    return {{(double(bounds.min.x) + bounds.max.x) * 0.5 - at.x / scale,
             (double(bounds.min.y) + bounds.max.y) * 0.5 - at.y / scale,
             (double(bounds.min.z) + bounds.max.z) * 0.5 - at.z / scale},
            scale};
}

Vec3 Unit(Vec3 v) {
    const float length = Length(v);
    return length > 0 ? v * (1.0f / length) : v;
}

} // namespace

float FramingRadius(const Bounds3& bounds) {
    const float radius = bounds.Radius();
    return radius > 0 && std::isfinite(radius) ? radius : 1.0f;
}

Bounds3 MeshBounds(std::span<const SceneMesh> meshes) {
    Bounds3 bounds;
    for (const SceneMesh& mesh : meshes)
        for (std::size_t i = 0; i + 2 < mesh.arrays.positions.size(); i += 3)
            bounds.Extend(Vec3::Load(&mesh.arrays.positions[i]));
    return bounds;
}

Placement CentreAndScale(const Bounds3& bounds, float radius) {
    if (bounds.Empty()) return {};
    return PlaceAt(bounds, radius);
}

void ApplyPlacement(const Placement& placement, std::span<SceneMesh> meshes) {
    for (SceneMesh& mesh : meshes) {
        std::vector<float>& p = mesh.arrays.positions;
        for (std::size_t i = 0; i + 2 < p.size(); i += 3) {
            p[i] = float((p[i] - placement.centre.x) * placement.scale);
            p[i + 1] = float((p[i + 1] - placement.centre.y) * placement.scale);
            p[i + 2] = float((p[i + 2] - placement.centre.z) * placement.scale);
        }
    }
}

void SetSideBySide(std::vector<SceneMesh>& meshes, const std::vector<std::size_t>& modelEnds,
                   float radius) {
    float nextLeft = 0;
    std::size_t first = 0;
    for (const std::size_t end : modelEnds) {
        const std::span<SceneMesh> model(meshes.data() + first, end - first);
        first = end;
        const Bounds3 own = MeshBounds(model);
        if (own.Empty()) continue;
        const double scale = PlaceAt(own, radius).scale;
        // Its left side on nextLeft, its lowest point on the floor, its
        // middle on z = 0.
        const Vec3 size{float((double(own.max.x) - own.min.x) * scale),
                        float((double(own.max.y) - own.min.y) * scale),
                        float((double(own.max.z) - own.min.z) * scale)};
        const Vec3 at{nextLeft + size.x * 0.5f, size.y * 0.5f, 0};
        ApplyPlacement(PlaceAt(own, radius, at), model);
        nextLeft += size.x + kSideBySideGap * radius;
    }
}

host::Camera OrbitView(const OrbitPose& pose, float radius, float fieldOfView) {
    const Vec3 back{std::sin(pose.azimuth) * std::cos(pose.elevation), std::sin(pose.elevation),
                    std::cos(pose.azimuth) * std::cos(pose.elevation)};
    const Vec3 right = Unit(Cross({0, 1, 0}, back));
    const Vec3 up = Cross(back, right);
    host::Camera camera;
    camera.orientation = {right.x, right.y, right.z, up.x, up.y, up.z, back.x, back.y, back.z};
    camera.eye = pose.target + back * pose.distance;
    camera.nearDistance = std::max(pose.distance - radius, 0.01f * radius);
    // Past the far corners of the ground, which reach about 5.7 radii out.
    camera.farDistance = pose.distance + 6.0f * radius;
    camera.fieldOfView = fieldOfView;
    return camera;
}

OrbitPose FramingPose(const Bounds3& bounds, float aspect, float fieldOfView) {
    // The narrower of the vertical and horizontal half-angles decides.
    const float halfTangent = std::tan(fieldOfView * 0.5f);
    const float halfAngle = std::atan(halfTangent * std::min(1.0f, aspect));
    return {bounds.Centre(), kCameraAzimuth, kCameraElevation,
            kFramingMargin * FramingRadius(bounds) / std::sin(halfAngle)};
}

host::Camera FramingCamera(const Bounds3& bounds, float aspect, float fieldOfView) {
    return OrbitView(FramingPose(bounds, aspect, fieldOfView), FramingRadius(bounds), fieldOfView);
}

LightPlacement LightAbove(const Bounds3& bounds) {
    const float radius = FramingRadius(bounds);
    return {bounds.Centre() + kLightOffset * radius, radius * 1e-4f, radius * 12.0f};
}

host::GroundPlacement GroundUnder(const Bounds3& bounds) {
    const float radius = FramingRadius(bounds);
    const Vec3 centre = bounds.Centre();
    return {{centre.x, bounds.min.y, centre.z}, kGroundHalfSize * radius, kGroundHalfSize * radius};
}

} // namespace viewer
