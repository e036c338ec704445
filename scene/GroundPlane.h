// The ground plane: two triangles under the scene, seen only from above,
// textured with the driver's tiled floor repeated eight times.
#pragma once

#include <array>

#include "base/Vec3.h"

namespace rt {

struct GroundTriangle {
    Vec3 corners[3];
    // (corner 2 - corner 0) x (corner 1 - corner 0), not normalised; points
    // down for a plane laid out by SetGroundPlane.
    Vec3 facing;
    float texCoords[3][2];
};

struct GroundPlane {
    std::array<GroundTriangle, 2> triangles{};
};

// The plane centred on `centre` with half sizes hx along x and hz along z.
GroundPlane MakeGroundPlane(Vec3 centre, float hx, float hz);

struct GroundHit {
    int triangle;      // 0 or 1
    float weights[3];  // for corners 0, 1, 2
};

// The ray from o along d meets the plane's upper side (no distance limit);
// the first triangle that accepts wins.
bool IntersectGroundPlane(const GroundPlane& plane, Vec3 o, Vec3 d, GroundHit& hit);

} // namespace rt
