// The photon map of Jensen ("Global Illumination using Photon Maps", Henrik
// Wann Jensen, 1996; balanced kd-tree and gather as in "Realistic Image
// Synthesis Using Photon Mapping", 2001): photons are appended in any order,
// Balance turns them into a left-balanced kd-tree stored as an implicit heap
// (the children of slot i are 2i and 2i + 1), and EstimateIrradiance gathers
// the nearest photons around a point into an irradiance.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "gi/Photon.h"
#include "gi/PhotonQuery.h"

namespace rt {

inline constexpr char kPhotonMapOutOfMemory[] = "Out of memory initializing photon map";

class PhotonMap {
public:
    // Throws std::runtime_error kPhotonMapOutOfMemory when the storage cannot
    // be allocated.
    explicit PhotonMap(int32_t capacity);
    PhotonMap(const PhotonMap&) = delete;
    PhotonMap& operator=(const PhotonMap&) = delete;

    // Empties the map; the storage stays.
    void ResetPhotons();
    // Appends one photon; once the map is full further photons are dropped.
    // Not thread-safe: the photon pass calls it from one thread.
    void Store(Vec3 power, Vec3 position, Vec3 direction);
    // Reorders the stored photons into the kd-tree; the set is unchanged.
    void Balance();

    // Irradiance at position on a surface facing normal, from the count
    // nearest photons within maxDistance (count is capped at
    // PhotonQuery::maxCount). False, with irradiance (0, 0, 0), when fewer
    // than 8 photons are that near. Only reads: safe on many threads at once.
    bool EstimateIrradiance(Vec3& irradiance, Vec3 position, Vec3 normal, float maxDistance,
                            int32_t count) const;
    // Fills query with the nearest photons to its position; needs Balance.
    void LocateNearest(PhotonQuery& query) const;

    int32_t StoredCount() const { return storedCount; }
    int32_t Capacity() const { return capacity; }
    // The stored photons; heap slot i is element i - 1.
    std::span<const Photon> Photons() const { return {photons.get() + 1, size_t(storedCount)}; }

private:
    void LocateNearest(PhotonQuery& query, int32_t slot) const;
    // 16 bytes: a stored photon's slot with its position beside it, so that
    // the median search reads one array instead of a photon each.
    struct BalanceEntry {
        Vec3 position;
        int32_t slot;
    };

    void BalanceSegment(int32_t node, int32_t first, int32_t last, Vec3 boundsLow, Vec3 boundsHigh);
    void MedianSplit(int32_t first, int32_t last, int32_t median, int axis);
    static int32_t Partition(BalanceEntry* entries, int axis, int32_t left, int32_t right);

    // Slot 0 is unused so that the heap arithmetic starts at 1.
    std::unique_ptr<Photon[]> photons;
    // Balance copies the photons here in heap order, all threads at once,
    // and then swaps the two: moving them in place follows the cycles of
    // the permutation on one thread, a cache miss a photon.
    std::unique_ptr<Photon[]> balanced;
    // Balance's work arrays, allocated with the map so that a photon pass
    // never allocates: the entries it reorders, the slot each heap node
    // takes its photon from, and the axis each node splits (-1 for a leaf,
    // whose photon keeps its own).
    std::unique_ptr<BalanceEntry[]> balanceEntries;
    std::unique_ptr<int32_t[]> balanceOutput;
    std::unique_ptr<int8_t[]> balanceAxes;
    int32_t storedCount = 0;
    int32_t capacity;
    Vec3 boundsMin, boundsMax;
};

} // namespace rt
