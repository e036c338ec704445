// Where the viewer puts the model, its camera, its light and its ground, all
// worked out from the model's bounds.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "base/Bounds3.h"
#include "host/FrameValues.h"
#include "viewer/files/LoadedScene.h"

namespace viewer {

using rt::Bounds3;
using rt::Vec3;

// The size models are scaled to. The driver warns about scenes whose radius
// is below 2 units; 10 keeps well clear of that and of float precision.
inline constexpr float kFramedRadius = 10.0f;

// The vertical field of view, in radians.
inline constexpr float kFieldOfView = 0.8f;

Bounds3 MeshBounds(std::span<const SceneMesh> meshes);

// Moves points by p' = (p - centre) x scale, worked in double so that a
// model at 1e20, or 1e-20 across, lands whole at the framed size: in float
// its radius would overflow or vanish.
struct Placement {
    struct {
        double x = 0, y = 0, z = 0;
    } centre;
    double scale = 1;
};

// Centres the bounds on the origin and scales them to the given radius; a
// box without extent is only centred.
Placement CentreAndScale(const Bounds3& bounds, float radius = kFramedRadius);

// Positions move; normals and tangent frames keep their directions, since
// the scale is the same along every axis.
void ApplyPlacement(const Placement& placement, std::span<SceneMesh> meshes);

// Several models stood side by side along x on one floor, a gap apart, each
// scaled to the same radius, so that every one shows whatever its own size
// and place. modelEnds[i] is the index one past model i's last mesh.
void SetSideBySide(std::vector<SceneMesh>& meshes, const std::vector<std::size_t>& modelEnds,
                   float radius = kFramedRadius);

// The radius the framing works with: the bounds' own, or 1 for a box
// without extent, so that a model collapsed to a point still gets a view.
float FramingRadius(const Bounds3& bounds);

// A camera that looks at `target` from `distance` away, from a direction
// turned `azimuth` radians to the right of straight ahead (+z toward the
// viewer) and raised `elevation` radians above the horizon.
struct OrbitPose {
    Vec3 target;
    float azimuth = 0, elevation = 0, distance = 1;
    bool operator==(const OrbitPose&) const = default;
};

// The camera of a pose, for a scene of the given framing radius: level (its
// right axis horizontal), reaching past the far corners of the ground.
host::Camera OrbitView(const OrbitPose& pose, float radius, float fieldOfView);

// Looks at the bounds' centre from in front, a little from the right and
// above, far enough back that the whole box shows in a picture of the given
// width / height.
OrbitPose FramingPose(const Bounds3& bounds, float aspect, float fieldOfView = kFieldOfView);
host::Camera FramingCamera(const Bounds3& bounds, float aspect, float fieldOfView = kFieldOfView);

struct LightPlacement {
    Vec3 position;
    float shadowOffset = 0;  // how far shadow and reflection rays keep off a surface
    float photonRange = 0;   // how far a photon may fly: past the far edge of the ground
};

// Above the model and to its left as the camera sees it, so that shadows
// fall across the ground toward the right.
LightPlacement LightAbove(const Bounds3& bounds);

// Level with the model's lowest point and wide enough to catch its shadow.
host::GroundPlacement GroundUnder(const Bounds3& bounds);

} // namespace viewer
