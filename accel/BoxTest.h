// Slab test of a wide node's four boxes against one ray (Kay and Kajiya,
// "Ray Tracing Complex Scenes", 1986), branch-free; and against a bundle of
// rays at once, by interval arithmetic over their origins and directions.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "accel/Ray.h"
#include "accel/WideNode.h"
#include "base/Vec4f.h"

namespace rt {

// Where the ray enters and leaves each lane's box (along its parameter t).
struct BoxCrossing {
    Vec4f tNear, tFar;
};

namespace box_test {

// One axis's slab folded into the running entry and exit. A lane parallel to
// the slab with its origin exactly on a face plane makes 0 * infinity = NaN;
// such a lane lies in the slab, so the axis must not constrain it: the NaN is
// spread to both bounds, and Max/Min, which answer their second operand when
// one is NaN, then keep the running value.
inline void FoldSlab(Vec4f boxMin, Vec4f boxMax, Vec4f origin, Vec4f inverse, Vec4f& tNear,
                     Vec4f& tFar) {
    const Vec4f t1 = (boxMin - origin) * inverse;
    const Vec4f t2 = (boxMax - origin) * inverse;
    const Vec4f nan = Unordered(t1, t2);
    tNear = Max(Min(t1, t2) | nan, tNear);
    tFar = Min(Max(t1, t2) | nan, tFar);
}

} // namespace box_test

// The four children's boxes, one per lane, against one ray: its origin and
// inverse direction in every lane.
inline BoxCrossing CrossChildBoxes(const WideNode& node, Vec4f originX, Vec4f originY,
                                   Vec4f originZ, Vec4f inverseX, Vec4f inverseY,
                                   Vec4f inverseZ) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    BoxCrossing crossing{Vec4f(-kInfinity), Vec4f(kInfinity)};
    box_test::FoldSlab(Vec4f::Load(node.minX), Vec4f::Load(node.maxX), originX, inverseX,
                       crossing.tNear, crossing.tFar);
    box_test::FoldSlab(Vec4f::Load(node.minY), Vec4f::Load(node.maxY), originY, inverseY,
                       crossing.tNear, crossing.tFar);
    box_test::FoldSlab(Vec4f::Load(node.minZ), Vec4f::Load(node.maxZ), originZ, inverseZ,
                       crossing.tNear, crossing.tFar);
    return crossing;
}

// One child's box against the four rays of a packet, one per lane.
inline BoxCrossing CrossBox(const WideNode& node, int child, const Ray& ray) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    BoxCrossing crossing{Vec4f(-kInfinity), Vec4f(kInfinity)};
    box_test::FoldSlab(Vec4f(node.minX[child]), Vec4f(node.maxX[child]), ray.originX, ray.inverseX,
                       crossing.tNear, crossing.tFar);
    box_test::FoldSlab(Vec4f(node.minY[child]), Vec4f(node.maxY[child]), ray.originY, ray.inverseY,
                       crossing.tNear, crossing.tFar);
    box_test::FoldSlab(Vec4f(node.minZ[child]), Vec4f(node.maxZ[child]), ray.originZ, ray.inverseZ,
                       crossing.tNear, crossing.tFar);
    return crossing;
}

// The rays of a coherent packet taken together: along each axis the range
// of their origins and of their inverse directions. Where along an axis the
// inverse directions all have one sign and are finite, the slab the rays
// enter first is known, and the earliest entry and latest exit of any ray
// are products of the ranges' ends: one test of four boxes for all rays.
struct RayBundle {
    using Plane = float (WideNode::*)[4];

    Plane nearPlane[3], farPlane[3];
    // The ends of the origins' range that give the earliest entry and the
    // latest exit.
    Vec4f nearOrigin[3], farOrigin[3];
    Vec4f inverseLow[3], inverseHigh[3];

    // The rays of `lanes` (at least one). False when along some axis their
    // inverse directions are not finite or differ in sign; the rays must
    // then be tested one by one.
    bool Gather(const Ray& ray, int lanes) {
        static constexpr Plane kMin[3] = {&WideNode::minX, &WideNode::minY, &WideNode::minZ};
        static constexpr Plane kMax[3] = {&WideNode::maxX, &WideNode::maxY, &WideNode::maxZ};
        const Vec4f* origins[3] = {&ray.originX, &ray.originY, &ray.originZ};
        const Vec4f* inverses[3] = {&ray.inverseX, &ray.inverseY, &ray.inverseZ};
        constexpr float kInfinity = std::numeric_limits<float>::infinity();
        for (int axis = 0; axis < 3; ++axis) {
            float originLow = kInfinity, originHigh = -kInfinity;
            float inverseLowest = kInfinity, inverseHighest = -kInfinity;
            for (int lane = 0; lane < 4; ++lane) {
                if ((lanes & (1 << lane)) == 0) continue;
                const float origin = (*origins[axis])[lane];
                const float inverse = (*inverses[axis])[lane];
                if (!(std::fabs(inverse) < kInfinity)) return false;
                originLow = std::min(originLow, origin);
                originHigh = std::max(originHigh, origin);
                inverseLowest = std::min(inverseLowest, inverse);
                inverseHighest = std::max(inverseHighest, inverse);
            }
            const bool positive = inverseLowest > 0;
            if (!positive && !(inverseHighest < 0)) return false;
            nearPlane[axis] = positive ? kMin[axis] : kMax[axis];
            farPlane[axis] = positive ? kMax[axis] : kMin[axis];
            nearOrigin[axis] = Vec4f(positive ? originHigh : originLow);
            farOrigin[axis] = Vec4f(positive ? originLow : originHigh);
            inverseLow[axis] = Vec4f(inverseLowest);
            inverseHigh[axis] = Vec4f(inverseHighest);
        }
        return true;
    }
};

// The four children's boxes against a bundle: in each lane the earliest any
// ray may enter the box and the latest any may leave it, never later nor
// earlier than the rays' own tests say. A NaN box bound leaves its axis
// unconstrained, as it does for a single ray.
inline BoxCrossing CrossChildBoxes(const WideNode& node, const RayBundle& bundle) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    BoxCrossing crossing{Vec4f(-kInfinity), Vec4f(kInfinity)};
    for (int axis = 0; axis < 3; ++axis) {
        const Vec4f low = bundle.inverseLow[axis], high = bundle.inverseHigh[axis];
        const Vec4f entering = Vec4f::Load(node.*bundle.nearPlane[axis]) - bundle.nearOrigin[axis];
        const Vec4f leaving = Vec4f::Load(node.*bundle.farPlane[axis]) - bundle.farOrigin[axis];
        // Min and Max answer their second operand past a NaN.
        crossing.tNear = Max(Min(entering * low, entering * high), crossing.tNear);
        crossing.tFar = Min(Max(leaving * low, leaving * high), crossing.tFar);
    }
    return crossing;
}

// Set in lane i when the ray passes through box i ahead of its origin and
// enters it no farther than t_max: beyond that every triangle test rejects
// the ray anyway.
inline Vec4f HitMask(const BoxCrossing& box, Vec4f tMax) {
    return (box.tFar >= Vec4f(0.0f)) & (box.tNear <= box.tFar) & (box.tNear <= tMax);
}

} // namespace rt
