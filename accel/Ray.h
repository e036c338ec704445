// The working record of one query, made on the stack and never shared: four
// ray lanes side by side, one SSE register per coordinate, so that one
// instruction serves all four. A single-ray query fills all lanes alike.
#pragma once

#include "accel/RayHit.h"
#include "accel/RayPacket.h"
#include "accel/TriangleRef.h"
#include "base/Vec3.h"
#include "base/Vec4f.h"

namespace rt {

struct Ray {
    Vec4f originX, originY, originZ;
    Vec4f directionX, directionY, directionZ;
    // 1 / direction: an infinity for a zero component.
    Vec4f inverseX, inverseY, inverseZ;
    Vec4f tMax;  // shrinks to each recorded hit

    RayHit* hits[4] = {};                // nearest queries: each lane's answer
    OcclusionHit* occlusion = nullptr;   // occlusion query: lane 0's answer
    bool found = false;                  // occlusion query: lane 0 is blocked
    int unblocked = 0xF;                 // occlusion packet: lanes still looking
    TriangleRef exclude[4] = {kNoTriangle, kNoTriangle, kNoTriangle, kNoTriangle};
    bool cullBackFaces = false;

    static Ray Single(Vec3 origin, Vec3 direction, float maxDistance) {
        Ray ray;
        ray.SetLanes(Vec4f(origin.x), Vec4f(origin.y), Vec4f(origin.z), Vec4f(direction.x),
                     Vec4f(direction.y), Vec4f(direction.z), Vec4f(maxDistance));
        return ray;
    }

    static Ray Lanes(const Vec3 (&origin)[4], const Vec3 (&direction)[4],
                     const float (&maxDistance)[4]) {
        Ray ray;
        ray.SetLanes(Vec4f(origin[0].x, origin[1].x, origin[2].x, origin[3].x),
                     Vec4f(origin[0].y, origin[1].y, origin[2].y, origin[3].y),
                     Vec4f(origin[0].z, origin[1].z, origin[2].z, origin[3].z),
                     Vec4f(direction[0].x, direction[1].x, direction[2].x, direction[3].x),
                     Vec4f(direction[0].y, direction[1].y, direction[2].y, direction[3].y),
                     Vec4f(direction[0].z, direction[1].z, direction[2].z, direction[3].z),
                     Vec4f(maxDistance[0], maxDistance[1], maxDistance[2], maxDistance[3]));
        return ray;
    }

private:
    void SetLanes(Vec4f ox, Vec4f oy, Vec4f oz, Vec4f dx, Vec4f dy, Vec4f dz, Vec4f maxDistance) {
        originX = ox;
        originY = oy;
        originZ = oz;
        directionX = dx;
        directionY = dy;
        directionZ = dz;
        const Vec4f one(1.0f);
        inverseX = one / dx;
        inverseY = one / dy;
        inverseZ = one / dz;
        tMax = maxDistance;
    }
};

} // namespace rt
