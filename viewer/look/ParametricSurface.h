// A surface p(s, t), s and t in 0..1, sampled on a grid into a mesh with
// texture coordinates u = s x repeatS, v = t x repeatT.
#pragma once

#include <cstdint>
#include <functional>

#include "base/Vec3.h"
#include "host/Mesh.h"

namespace viewer {

using rt::Vec3;

struct SurfaceGrid {
    uint32_t columns = 1, rows = 1;  // cells along s and along t
    // A closed direction meets itself (p(1, t) = p(0, t)): its last vertices
    // are its first, so normals averaged there show no seam. The texture
    // coordinates, which do not wrap, then have corners of their own.
    bool closedS = false, closedT = false;
    float repeatS = 1, repeatT = 1;
};

// The front faces the side that dp/ds x dp/dt points to. Triangles that
// collapse (as at a sphere's poles) are left out. Normals and tangent frames
// are left to the caller.
host::MeshArrays SampleSurface(const SurfaceGrid& grid,
                               const std::function<Vec3(float s, float t)>& surface);

} // namespace viewer
