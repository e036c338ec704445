// One photon left on a surface by the photon pass: where it landed, how it
// arrived and what it carries; also a node of the photon map's kd-tree.
#pragma once

#include <cstdint>

#include "base/Vec3.h"

namespace rt {

// 40 bytes: position 0-11, splitAxis 12-13, 2 bytes padding, direction 16-27,
// power 28-39. Jensen packs direction and power into a few bytes; here both
// stay full floats, which keeps the gather free of decoding at under 10 MB for
// the 240000 photons of a pass.
struct Photon {
    Vec3 position;
    int16_t splitAxis;  // 0 = x, 1 = y, 2 = z; set by PhotonMap::Balance
    Vec3 direction;     // of travel when it arrived
    Vec3 power;         // red, green, blue
};
static_assert(sizeof(Photon) == 40);

} // namespace rt
