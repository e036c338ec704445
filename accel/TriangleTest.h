// Edge-and-determinant ray-triangle test (Moeller and Trumbore, "Fast,
// Minimum Storage Ray/Triangle Intersection", 1997): one triangle against the
// four lanes of a ray, with the determinant's reciprocal from an estimate and
// one Newton step instead of a division.
#pragma once

#include "accel/Ray.h"
#include "accel/TriangleCorners.h"
#include "base/Vec4f.h"

struct TriangleCrossing {
    Vec4f t;     // ray parameter of the hit
    Vec4f u, v;  // weights of the second and third corner
    int lanes;   // bit i set when lane i hits: 0 < t < t_max, inside or on an edge
};

inline TriangleCrossing CrossTriangle(const TriangleCorners& p, const Ray& ray,
                                      bool cullBackFaces) {
    const Vec3 e1 = p[1] - p[0];
    const Vec3 e2 = p[0] - p[2];
    const Vec3 n = Cross(e1, e2);
    const Vec4f nx(n.x), ny(n.y), nz(n.z);
    const Vec4f& dx = ray.directionX;
    const Vec4f& dy = ray.directionY;
    const Vec4f& dz = ray.directionZ;

    // det > 0: the corners run counter-clockwise as seen from the origin.
    const Vec4f det = nx * dx + ny * dy + nz * dz;
    const Vec4f rx = Vec4f(p[0].x) - ray.originX;
    const Vec4f ry = Vec4f(p[0].y) - ray.originY;
    const Vec4f rz = Vec4f(p[0].z) - ray.originZ;
    const Vec4f inverse = Reciprocal(det);
    const Vec4f t = inverse * (nx * rx + ny * ry + nz * rz);

    const Vec4f qx = ry * dz - rz * dy;
    const Vec4f qy = rz * dx - rx * dz;
    const Vec4f qz = rx * dy - ry * dx;
    const Vec4f U = qx * Vec4f(e2.x) + qy * Vec4f(e2.y) + qz * Vec4f(e2.z);
    const Vec4f V = qx * Vec4f(e1.x) + qy * Vec4f(e1.y) + qz * Vec4f(e1.z);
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
