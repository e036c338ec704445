// Seeded random photons for the photon map tests.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "gi/PhotonMap.h"

namespace rt {

namespace photon_test {

// n photons at uniform positions in the box [low, high], with uniform unit
// directions and powers in 0..1.
inline std::vector<Photon> RandomPhotons(int32_t n, uint32_t seed, Vec3 low = {-1, -1, -1},
                                         Vec3 high = {1, 1, 1}) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    std::normal_distribution<float> gauss;
    std::vector<Photon> photons(static_cast<size_t>(n));
    for (Photon& p : photons) {
        p.position = {low.x + (high.x - low.x) * unit(random), low.y + (high.y - low.y) * unit(random),
                      low.z + (high.z - low.z) * unit(random)};
        p.splitAxis = 0;
        p.direction = Normalize({gauss(random), gauss(random), gauss(random)});
        p.power = {unit(random), unit(random), unit(random)};
    }
    return photons;
}

inline void StoreAll(PhotonMap& map, const std::vector<Photon>& photons) {
    for (const Photon& p : photons) map.Store(p.power, p.position, p.direction);
}

inline float Distance2(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return Dot(d, d);
}

} // namespace photon_test

} // namespace rt
