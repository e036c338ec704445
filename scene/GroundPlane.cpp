/*
 * Lays a flat rectangle at the centre's height as two triangles sharing the near-right and
 * far-left corners, and meets rays against them by determinant-scaled barycentric weights, from
 * above only.
 */
#include "scene/GroundPlane.h"

namespace rt {

namespace {

GroundTriangle MakeTriangle(Vec3 c0, Vec3 c1, Vec3 c2, float u0, float v0, float u1, float v1,
                            float u2, float v2) {
    GroundTriangle t;
    t.corners[0] = c0;
    t.corners[1] = c1;
    t.corners[2] = c2;
    // With hx = hz = 1 both triangles get (0, -4, 0); a zero half size gives a zero vector that no
    // ray passes.
    t.facing = Cross(c2 - c0, c1 - c0);
    t.texCoords[0][0] = u0;
    t.texCoords[0][1] = v0;
    t.texCoords[1][0] = u1;
    t.texCoords[1][1] = v1;
    t.texCoords[2][0] = u2;
    t.texCoords[2][1] = v2;
    return t;
}

// A ray must travel at least this much along the facing vector: downward.
constexpr float kMinimumFacing = 0.00001f;

} // namespace

GroundPlane MakeGroundPlane(Vec3 p, float hx, float hz) {
    const Vec3 nearLeft{p.x - hx, p.y, p.z - hz}, farLeft{p.x - hx, p.y, p.z + hz};
    const Vec3 nearRight{p.x + hx, p.y, p.z - hz}, farRight{p.x + hx, p.y, p.z + hz};
    GroundPlane plane;
    plane.triangles[0] = MakeTriangle(nearLeft, farLeft, nearRight, 0, 8, 0, 0, 8, 8);
    plane.triangles[1] = MakeTriangle(nearRight, farLeft, farRight, 8, 8, 0, 0, 8, 0);
    return plane;
}

bool IntersectGroundPlane(const GroundPlane& plane, Vec3 o, Vec3 d, GroundHit& hit) {
    for (int k = 0; k < 2; ++k) {
        const GroundTriangle& t = plane.triangles[k];
        const float det = Dot(d, t.facing);
        // Negated so that a NaN product also rejects.
        if (!(det >= kMinimumFacing)) continue;
        const Vec3 a = t.corners[0] - o;
        const Vec3 q = Cross(d, a);
        const float w2 = -Dot(t.corners[1] - o, q);
        if (!(w2 >= 0 && w2 <= det)) continue;
        const float w1 = Dot(t.corners[2] - o, q);
        if (!(w1 >= 0 && w1 + w2 <= det)) continue;
        // facing·a is -4·hx·hz·(p.y - o.y), so this keeps only origins at or above the plane.
        if (!(Dot(t.facing, a) >= 0)) continue;
        hit.triangle = k;
        // E.g. on the unit plane, o (-0.8, 1, -0.5) and d (0, -1, 0) give det 4, w1 1 and w2 0.4,
        // so weights 0.65, 0.25 and 0.1.
        hit.weights[0] = 1.0f - w1 / det - w2 / det;
        hit.weights[1] = w1 / det;
        hit.weights[2] = w2 / det;
        return true;
    }
    return false;
}

} // namespace rt
