// Four rays traced together through one walk of the tree (a 2 x 2 block of
// primary rays), with their four answers.
#pragma once

#include "accel/RayHit.h"
#include "accel/TriangleRef.h"
#include "base/Vec3.h"

namespace rt {

struct RayPacket {
    Vec3 origin[4];
    Vec3 direction[4];
    float maxDistance[4];
    TriangleRef exclude[4];  // the surface each ray leaves, or kNoTriangle
    RayHit hit[4];
};

} // namespace rt
