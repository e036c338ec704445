// Edge-and-determinant ray-triangle test (Moeller and Trumbore, "Fast,
// Minimum Storage Ray/Triangle Intersection", 1997), four lanes at once,
// with the determinant's reciprocal from an estimate and one Newton step
// instead of a division.
#pragma once

#include "accel/Ray.h"
#include "accel/TriangleCorners.h"
#include "base/Vec4f.h"

namespace rt {

struct TriangleCrossing {
    Vec4f t;     // ray parameter of the hit
    Vec4f u, v;  // weights of the second and third corner
    int lanes;   // bit i set when lane i hits: 0 < t < t_max, inside or on an edge
};

// Corner coordinates by lane: one triangle in every lane against the four
// rays of a packet, or four triangles against one ray in every lane. Each
// lane computes exactly what the other arrangement computes for it.
struct TriangleLanes {
    Vec4f x[3], y[3], z[3];

    // Filled by the caller.
    TriangleLanes() = default;

    explicit TriangleLanes(const TriangleCorners& p) {
        for (int c = 0; c < 3; ++c) {
            x[c] = Vec4f(p[c].x);
            y[c] = Vec4f(p[c].y);
            z[c] = Vec4f(p[c].z);
        }
    }
};

inline TriangleCrossing CrossTriangle(const TriangleLanes& p, const Ray& ray, bool cullBackFaces) {
    const Vec4f e1x = p.x[1] - p.x[0], e1y = p.y[1] - p.y[0], e1z = p.z[1] - p.z[0];
    const Vec4f e2x = p.x[0] - p.x[2], e2y = p.y[0] - p.y[2], e2z = p.z[0] - p.z[2];
    const Vec4f nx = e1y * e2z - e1z * e2y;
    const Vec4f ny = e1z * e2x - e1x * e2z;
    const Vec4f nz = e1x * e2y - e1y * e2x;
    const Vec4f& dx = ray.directionX;
    const Vec4f& dy = ray.directionY;
    const Vec4f& dz = ray.directionZ;

    // det > 0: the corners run counter-clockwise as seen from the origin.
    const Vec4f det = nx * dx + ny * dy + nz * dz;
    const Vec4f rx = p.x[0] - ray.originX;
    const Vec4f ry = p.y[0] - ray.originY;
    const Vec4f rz = p.z[0] - ray.originZ;
    const Vec4f inverse = Reciprocal(det);
    const Vec4f t = inverse * (nx * rx + ny * ry + nz * rz);

    const Vec4f qx = ry * dz - rz * dy;
    const Vec4f qy = rz * dx - rx * dz;
    const Vec4f qz = rx * dy - ry * dx;
    const Vec4f U = qx * e2x + qy * e2y + qz * e2z;
    const Vec4f V = qx * e1x + qy * e1y + qz * e1z;
    const Vec4f u = inverse * U;
    const Vec4f v = inverse * V;

    const Vec4f zero(0.0f);
    // (U + V) * det <= det * det is u + v <= 1 without a division. A triangle
    // seen exactly edge-on (det = 0) never counts.
    Vec4f hit = (det != zero) & (t > zero) & (t < ray.tMax) & (u >= zero) & (v >= zero) &
                ((U + V) * det <= det * det);
    if (cullBackFaces) hit = hit & (det > zero);
    return {t, u, v, LaneBits(hit)};
}

inline TriangleCrossing CrossTriangle(const TriangleCorners& p, const Ray& ray,
                                      bool cullBackFaces) {
    return CrossTriangle(TriangleLanes(p), ray, cullBackFaces);
}

} // namespace rt
