// A point or direction in double precision, for the sums over a mesh whose
// single-precision products may overflow or lose the sign.
#pragma once

#include <cmath>
#include <cstdint>

#include "host/Mesh.h"

namespace viewer {

struct Vec3d {
    double x = 0, y = 0, z = 0;
};

inline Vec3d operator-(const Vec3d& a, const Vec3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline double Dot(const Vec3d& a, const Vec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3d Cross(const Vec3d& a, const Vec3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Vec3d& a) { return std::sqrt(Dot(a, a)); }

// Vertex v of the mesh, measured from `origin`.
inline Vec3d PositionOf(const host::MeshArrays& mesh, uint32_t v, const Vec3d& origin = {}) {
    const float* p = &mesh.positions[std::size_t(v) * 3];
    return {p[0] - origin.x, p[1] - origin.y, p[2] - origin.z};
}

} // namespace viewer
