#include "viewer/look/DefaultScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/SurfaceFrames.h"
#include "viewer/files/ColourPacking.h"
#include "viewer/look/ParametricSurface.h"

namespace viewer {


namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A (2, 3) torus knot, the trefoil, standing upright in the xy plane. Its
// strands pass no closer than 5.2 units and bend no tighter than a 4.5 unit
// radius, so the tube below never cuts into itself.
constexpr double kKnotRadius = 6.0, kKnotWinding = 2.6;
constexpr float kTubeRadius = 1.5f;
constexpr float kRidgeDepth = 0.08f;  // relative to the tube radius
constexpr float kRidgesAround = 8, kTwistsAlong = 60;
// 1600 x 64 cells of two triangles: 204,800 triangles.
constexpr SurfaceGrid kKnotGrid{1600, 64, true, true, 40, 2};

constexpr float kSphereRadius = 4.5f;
constexpr SurfaceGrid kSphereGrid{128, 64, true, false, 2, 1};

struct Vec3d {
    double x, y, z;
};

Vec3d KnotCurve(double angle) {
    const double radial = kKnotRadius + kKnotWinding * std::cos(3 * angle);
    return {radial * std::cos(2 * angle), radial * std::sin(2 * angle),
            -kKnotWinding * std::sin(3 * angle)};
}

Vec3 ToFloat(Vec3d v) { return {float(v.x), float(v.y), float(v.z)}; }

Vec3 Unit(Vec3 v) { return v * (1.0f / Length(v)); }

// The curve's point and Frenet frame; its curvature never vanishes, so the
// frame turns smoothly all the way round.
struct CurveFrame {
    Vec3 point, normal, binormal;
};

CurveFrame KnotFrame(float s) {
    const double angle = kTwoPi * double(s), h = 1e-4;
    const Vec3d before = KnotCurve(angle - h), at = KnotCurve(angle), after = KnotCurve(angle + h);
    const Vec3 velocity = ToFloat({after.x - before.x, after.y - before.y, after.z - before.z});
    const Vec3 acceleration = ToFloat({after.x - 2 * at.x + before.x, after.y - 2 * at.y + before.y,
                                       after.z - 2 * at.z + before.z});
    const Vec3 tangent = Unit(velocity);
    const Vec3 binormal = Unit(Cross(velocity, acceleration));
    return {ToFloat(at), Cross(binormal, tangent), binormal};
}

// Going round the tube as binormal, normal keeps dp/ds x dp/dt outward.
Vec3 KnotSurface(float s, float t) {
    const CurveFrame frame = KnotFrame(s);
    const float around = kTwoPi * t;
    const float ridges = std::cos(kTwoPi * (kRidgesAround * t + kTwistsAlong * s));
    const float radius = kTubeRadius * (1 + kRidgeDepth * ridges);
    return frame.point +
           (frame.binormal * std::cos(around) + frame.normal * std::sin(around)) * radius;
}

// A rainbow along the knot, softened toward white.
uint32_t RainbowColour(float s) {
    auto channel = [s](float phase) { return 0.6f + 0.4f * std::cos(kTwoPi * (s - phase)); };
    return PackArgb(channel(0.0f), channel(1.0f / 3), channel(2.0f / 3));
}

SceneMesh Knot() {
    SceneMesh knot{"default scene:knot", SampleSurface(kKnotGrid, KnotSurface), {}, false, {}};
    // Lifted to stand on y = 0, where the sphere rests too.
    float lowest = knot.arrays.positions[1];
    for (std::size_t i = 1; i < knot.arrays.positions.size(); i += 3)
        lowest = std::min(lowest, knot.arrays.positions[i]);
    for (std::size_t i = 1; i < knot.arrays.positions.size(); i += 3)
        knot.arrays.positions[i] -= lowest;
    host::GenerateSmoothNormals(knot.arrays);
    host::GenerateTangentFrames(knot.arrays);
    const std::size_t perRing = kKnotGrid.columns;
    for (std::size_t v = 0; v < knot.arrays.positions.size() / 3; ++v)
        knot.arrays.colours.push_back(RainbowColour(float(v % perRing) / perRing));
    return knot;
}

// Resting on y = 0 to the knot's right, a little forward.
SceneMesh MirrorSphere() {
    const Vec3 centre{14.0f, kSphereRadius, 2.0f};
    auto surface = [centre](float s, float t) {
        const float around = kTwoPi * s, fromBottom = std::numbers::pi_v<float> * t;
        return centre + Vec3{std::sin(fromBottom) * std::cos(around), -std::cos(fromBottom),
                             -std::sin(fromBottom) * std::sin(around)} *
                            kSphereRadius;
    };
    SceneMesh sphere{
        "default scene:mirror sphere", SampleSurface(kSphereGrid, surface), {}, true, {}};
    // Exact normals: a mirror shows every wobble of an averaged one.
    host::MeshArrays& arrays = sphere.arrays;
    arrays.normals.resize(arrays.positions.size());
    for (std::size_t i = 0; i < arrays.positions.size(); i += 3) {
        const Vec3 n = Unit(Vec3::Load(&arrays.positions[i]) - centre);
        arrays.normals[i] = n.x;
        arrays.normals[i + 1] = n.y;
        arrays.normals[i + 2] = n.z;
    }
    host::GenerateTangentFrames(arrays);
    return sphere;
}

} // namespace

LoadedScene DefaultScene() {
    LoadedScene scene;
    scene.meshes.push_back(Knot());
    scene.meshes.push_back(MirrorSphere());
    return scene;
}

} // namespace viewer
