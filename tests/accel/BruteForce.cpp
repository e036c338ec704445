/*
 * Answers ray queries by testing every triangle of a soup in record order, each through the same
 * CrossTriangle test on a one-ray Ray::Single, so results can be checked exactly against a tree
 * walk. CrossingDistance tests one triangle. BruteForceNearest keeps the closest hit, and
 * BruteForceBlocked stops at the first hit. Both skip the `exclude` reference.
 */
#include "BruteForce.h"

#include "accel/Ray.h"
#include "accel/TriangleTest.h"

namespace rt {

std::optional<float> CrossingDistance(const TriangleSoup& soup, TriangleRef triangle, Vec3 origin,
                                      Vec3 direction, float maxDistance, bool cullBackFaces) {
    const Ray ray = Ray::Single(origin, direction, maxDistance);
    const MeshView& mesh = soup.Meshes()[triangle.meshIndex];
    const TriangleCrossing crossing =
        CrossTriangle(FetchCorners(mesh, triangle.triangleIndex), ray, cullBackFaces);
    // Bit 0 of `lanes` marks a crossing for the single ray in lane 0; t[0] is then its distance
    // along `direction`.
    if ((crossing.lanes & 1) == 0) return std::nullopt;
    return crossing.t[0];
}

RayHit BruteForceNearest(const TriangleSoup& soup, Vec3 origin, Vec3 direction, float maxDistance,
                         bool cullBackFaces, TriangleRef exclude) {
    RayHit nearest;
    Ray ray = Ray::Single(origin, direction, maxDistance);
    for (uint64_t i = 0; i < soup.TriangleCount(); ++i) {
        const TriangleRef ref = soup.Records()[i];
        if (ref == exclude) continue;
        const MeshView& mesh = soup.Meshes()[ref.meshIndex];
        const TriangleCrossing crossing =
            CrossTriangle(FetchCorners(mesh, ref.triangleIndex), ray, cullBackFaces);
        if ((crossing.lanes & 1) == 0) continue;
        const float t = crossing.t[0], u = crossing.u[0], v = crossing.v[0];
        // Shrinking the ray's limit to this hit means a later triangle replaces it only if
        // CrossTriangle accepts it within the new limit, so the last accepted record is the
        // nearest.
        ray.tMax = Vec4f(t);
        // The weight of the first corner is 1 - (u + v): u = 0.2, v = 0.3 gives 0.5. With no
        // crossing the default RayHit is returned.
        nearest = {1 - (u + v), u, v, ref.meshIndex, ref.triangleIndex, t, &mesh};
    }
    return nearest;
}

bool BruteForceBlocked(const TriangleSoup& soup, Vec3 origin, Vec3 direction, float maxDistance,
                       TriangleRef exclude) {
    for (uint64_t i = 0; i < soup.TriangleCount(); ++i) {
        const TriangleRef ref = soup.Records()[i];
        // Back faces always count for blocking (no culling), and any crossing within maxDistance
        // ends the search.
        if (ref != exclude && CrossingDistance(soup, ref, origin, direction, maxDistance, false))
            return true;
    }
    return false;
}

} // namespace rt
