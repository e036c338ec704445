// Creating, emptying and filling the photon map.
#include "gi/PhotonMap.h"

#include <new>
#include <stdexcept>

namespace rt {

namespace {

constexpr Vec3 emptyBoundsMin{1e8f, 1e8f, 1e8f};
constexpr Vec3 emptyBoundsMax{-1e8f, -1e8f, -1e8f};

} // namespace

PhotonMap::PhotonMap(int32_t capacity) : capacity(capacity) {
    if (capacity < 0) throw std::invalid_argument("Photon map capacity is negative");
    // Reported to the caller rather than ending the process: the host would
    // lose the user's unsaved work.
    try {
        const size_t slots = size_t(capacity) + 1;
        photons = std::make_unique_for_overwrite<Photon[]>(slots);
        balanced = std::make_unique_for_overwrite<Photon[]>(slots);
        balanceEntries = std::make_unique_for_overwrite<BalanceEntry[]>(slots);
        balanceOutput = std::make_unique_for_overwrite<int32_t[]>(slots);
        balanceAxes = std::make_unique_for_overwrite<int8_t[]>(slots);
    } catch (const std::bad_alloc&) {
        throw std::runtime_error(kPhotonMapOutOfMemory);
    }
    ResetPhotons();
}

void PhotonMap::ResetPhotons() {
    storedCount = 0;
    boundsMin = emptyBoundsMin;
    boundsMax = emptyBoundsMax;
}

void PhotonMap::Store(Vec3 power, Vec3 position, Vec3 direction) {
    if (storedCount >= capacity) return;
    photons[++storedCount] = {position, 0, direction, power};
    boundsMin = Min(boundsMin, position);
    boundsMax = Max(boundsMax, position);
}

} // namespace rt
