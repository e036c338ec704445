// Edge-and-determinant ray-triangle test (Moeller and Trumbore, "Fast,
// Minimum Storage Ray/Triangle Intersection", 1997), four or eight lanes at
// once, with the determinant's reciprocal from an estimate and one Newton
// step instead of a division.
#pragma once

#include "accel/Ray.h"
#include "accel/TriangleCorners.h"
#include "base/Vec4f.h"

namespace rt {

// `Lanes`: Vec4f, or Vec8f in code built for AVX2.
template <class Lanes>
struct TriangleCrossingOf {
    Lanes t;     // ray parameter of the hit
    Lanes u, v;  // weights of the second and third corner
    int lanes;   // bit i set when lane i hits: 0 < t < t_max, inside or on an edge
};
using TriangleCrossing = TriangleCrossingOf<Vec4f>;

// Corner coordinates by lane: one triangle in every lane against the four
// rays of a packet, or a triangle a lane against one ray in every lane, or
// on eight lanes two triangles against a packet. Each lane computes exactly
// what any other arrangement computes for it.
template <class Lanes>
struct TriangleLanesOf {
    Lanes x[3], y[3], z[3];
};
using TriangleLanes = TriangleLanesOf<Vec4f>;

inline TriangleLanes SpreadCorners(const TriangleCorners& p) {
    TriangleLanes lanes;
    for (int c = 0; c < 3; ++c) {
        lanes.x[c] = Vec4f(p[c].x);
        lanes.y[c] = Vec4f(p[c].y);
        lanes.z[c] = Vec4f(p[c].z);
    }
    return lanes;
}

// The ray values the test reads, one ray a lane.
template <class Lanes>
struct RayLanes {
    Lanes originX, originY, originZ;
    Lanes directionX, directionY, directionZ;
    Lanes tMax;
};

inline RayLanes<Vec4f> LanesOf(const Ray& ray) {
    return {ray.originX, ray.originY, ray.originZ, ray.directionX, ray.directionY, ray.directionZ,
            ray.tMax};
}

// Forced inline: built for any x86-64, it must land in an AVX2 caller before
// the Vec8f operations it uses can.
template <class Lanes>
[[gnu::always_inline]] inline TriangleCrossingOf<Lanes> CrossTriangle(
    const TriangleLanesOf<Lanes>& p, const RayLanes<Lanes>& ray, bool cullBackFaces) {
    const Lanes e1x = p.x[1] - p.x[0], e1y = p.y[1] - p.y[0], e1z = p.z[1] - p.z[0];
    const Lanes e2x = p.x[0] - p.x[2], e2y = p.y[0] - p.y[2], e2z = p.z[0] - p.z[2];
    const Lanes nx = e1y * e2z - e1z * e2y;
    const Lanes ny = e1z * e2x - e1x * e2z;
    const Lanes nz = e1x * e2y - e1y * e2x;
    const Lanes& dx = ray.directionX;
    const Lanes& dy = ray.directionY;
    const Lanes& dz = ray.directionZ;

    // det > 0: the corners run counter-clockwise as seen from the origin.
    const Lanes det = nx * dx + ny * dy + nz * dz;
    const Lanes rx = p.x[0] - ray.originX;
    const Lanes ry = p.y[0] - ray.originY;
    const Lanes rz = p.z[0] - ray.originZ;
    const Lanes inverse = Reciprocal(det);
    const Lanes t = inverse * (nx * rx + ny * ry + nz * rz);

    const Lanes qx = ry * dz - rz * dy;
    const Lanes qy = rz * dx - rx * dz;
    const Lanes qz = rx * dy - ry * dx;
    const Lanes U = qx * e2x + qy * e2y + qz * e2z;
    const Lanes V = qx * e1x + qy * e1y + qz * e1z;
    const Lanes u = inverse * U;
    const Lanes v = inverse * V;

    const Lanes zero(0.0f);
    // (U + V) * det <= det * det is u + v <= 1 without a division. A triangle
    // seen exactly edge-on (det = 0) never counts.
    Lanes hit = (det != zero) & (t > zero) & (t < ray.tMax) & (u >= zero) & (v >= zero) &
                ((U + V) * det <= det * det);
    if (cullBackFaces) hit = hit & (det > zero);
    return {t, u, v, LaneBits(hit)};
}

inline TriangleCrossing CrossTriangle(const TriangleCorners& p, const Ray& ray,
                                      bool cullBackFaces) {
    return CrossTriangle(SpreadCorners(p), LanesOf(ray), cullBackFaces);
}

} // namespace rt
