// The photon map's gather: the nearest photons around a point and the
// irradiance they carry there (Jensen, "Realistic Image Synthesis Using
// Photon Mapping", 2001, chapter 7).
#include "gi/PhotonMap.h"

namespace rt {

namespace {

// Fewer photons than this give no estimate; too noisy to be worth a sample.
constexpr int32_t minPhotons = 8;
constexpr float inversePi = 0.31830996f;

} // namespace

bool PhotonMap::EstimateIrradiance(Vec3& irradiance, Vec3 position, Vec3 normal, float maxDistance,
                                   int32_t count) const {
    irradiance = {};
    if (storedCount == 0 || count < minPhotons) return false;
    PhotonQuery query(position, maxDistance, count);
    LocateNearest(query, 1);
    if (query.found < minPhotons) return false;

    // Only photons that arrived on the side the normal faces light it; the
    // others still count towards the disc.
    Vec3 power;
    for (int32_t k = 1; k <= query.found; ++k) {
        const Photon& p = *query.photons[k];
        if (Dot(p.direction, normal) < 0) power += p.power;
    }
    // Power over the area pi r^2 of the disc that holds the photons.
    const float radius2 = query.distances[0];
    const Vec3 scaled = power * inversePi;
    irradiance = {scaled.x / radius2, scaled.y / radius2, scaled.z / radius2};
    return true;
}

void PhotonMap::LocateNearest(PhotonQuery& query) const {
    if (storedCount > 0) LocateNearest(query, 1);
}

// Visits the subtree at slot, nearer child first, and skips the farther one
// when the splitting plane lies beyond the current search radius.
void PhotonMap::LocateNearest(PhotonQuery& query, int32_t slot) const {
    const Photon& p = photons[slot];
    const int32_t left = 2 * slot;
    if (left <= storedCount) {
        const int axis = p.splitAxis;
        const float delta = query.position[axis] - p.position[axis];
        const int32_t nearChild = delta > 0 ? left + 1 : left;
        const int32_t farChild = delta > 0 ? left : left + 1;
        if (nearChild <= storedCount) LocateNearest(query, nearChild);
        if (farChild <= storedCount && delta * delta < query.distances[0]) LocateNearest(query, farChild);
    }
    const Vec3 offset = p.position - query.position;
    query.Offer(p, Dot(offset, offset));
}

} // namespace rt
