// The working record of one nearest-photons search: the photons found so far,
// turned into a bounded max-heap on distance when more than the wanted count
// lie in reach, so that every closer photon evicts the farthest and shrinks
// the search radius. It lives on the caller's stack; nothing is allocated.
#pragma once

#include <cstdint>

#include "gi/Photon.h"

namespace rt {

struct PhotonQuery {
    // The bound of the stack arrays; the driver gathers 50.
    static constexpr int32_t maxCount = 256;

    // wanted is clamped to 0..maxCount.
    PhotonQuery(Vec3 position, float maxDistance, int32_t wanted)
        : position(position),
          wanted(wanted < 0 ? 0 : wanted > maxCount ? maxCount : wanted) {
        // Wanting nothing accepts nothing: no distance is below zero.
        distances[0] = this->wanted > 0 ? maxDistance * maxDistance : 0.0f;
    }

    // Keeps p if it lies strictly inside the current search radius.
    void Offer(const Photon& p, float distance2) {
        if (!(distance2 < distances[0])) return;
        if (found < wanted) {
            ++found;
            distances[found] = distance2;
            photons[found] = &p;
            return;
        }
        if (!heapBuilt) {
            // The first overflow: from now on the radius is the farthest
            // candidate, which p must beat to displace it.
            for (int32_t slot = found / 2; slot >= 1; --slot) SiftDown(slot, distances[slot], photons[slot]);
            heapBuilt = true;
            distances[0] = distances[1];
            if (!(distance2 < distances[0])) return;
        }
        SiftDown(1, distance2, &p);  // replaces the farthest
        distances[0] = distances[1];
    }

    Vec3 position;
    int32_t wanted;
    int32_t found = 0;
    bool heapBuilt = false;
    // Element 0 is the current squared search radius; elements 1..found are
    // the photons kept and their squared distances, a max-heap once heapBuilt.
    float distances[maxCount + 1];
    const Photon* photons[maxCount + 1];

private:
    // Places (distance2, p) at slot or below it, moving larger children up.
    void SiftDown(int32_t slot, float distance2, const Photon* p) {
        for (int32_t child = 2 * slot; child <= found; child = 2 * slot) {
            if (child < found && distances[child] < distances[child + 1]) ++child;
            if (distance2 >= distances[child]) break;
            distances[slot] = distances[child];
            photons[slot] = photons[child];
            slot = child;
        }
        distances[slot] = distance2;
        photons[slot] = p;
    }
};

} // namespace rt
