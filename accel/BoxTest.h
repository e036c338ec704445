// Slab test of one node's box against the four lanes of a ray (Kay and
// Kajiya, "Ray Tracing Complex Scenes", 1986), branch-free.
#pragma once

#include <limits>

#include "accel/BvhNode.h"
#include "accel/Ray.h"
#include "base/Vec4f.h"

// Where each lane enters and leaves the box (along the ray parameter t).
struct BoxCrossing {
    Vec4f tNear, tFar;
};

namespace box_test {

// One axis's slab folded into the running entry and exit. A lane parallel to
// the slab with its origin exactly on a face plane makes 0 * infinity = NaN;
// such a lane lies in the slab, so the axis must not constrain it: the NaN is
// spread to both bounds, and Max/Min, which answer their second operand when
// one is NaN, then keep the running value.
inline void FoldSlab(float boxMin, float boxMax, Vec4f origin, Vec4f inverse, Vec4f& tNear,
                     Vec4f& tFar) {
    const Vec4f t1 = (Vec4f(boxMin) - origin) * inverse;
    const Vec4f t2 = (Vec4f(boxMax) - origin) * inverse;
    const Vec4f nan = Unordered(t1, t2);
    tNear = Max(Min(t1, t2) | nan, tNear);
    tFar = Min(Max(t1, t2) | nan, tFar);
}

} // namespace box_test

inline BoxCrossing CrossBox(const BvhNode& node, const Ray& ray) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    BoxCrossing crossing{Vec4f(-kInfinity), Vec4f(kInfinity)};
    box_test::FoldSlab(node.boxMin.x, node.boxMax.x, ray.originX, ray.inverseX, crossing.tNear,
                       crossing.tFar);
    box_test::FoldSlab(node.boxMin.y, node.boxMax.y, ray.originY, ray.inverseY, crossing.tNear,
                       crossing.tFar);
    box_test::FoldSlab(node.boxMin.z, node.boxMax.z, ray.originZ, ray.inverseZ, crossing.tNear,
                       crossing.tFar);
    return crossing;
}

// Bit i set when lane i passes through the box ahead of its origin and
// enters it no farther than its t_max: beyond that every triangle test
// rejects the lane anyway.
inline int HitLanes(const BoxCrossing& box, const Ray& ray) {
    const Vec4f hit =
        (box.tFar >= Vec4f(0.0f)) & (box.tNear <= box.tFar) & (box.tNear <= ray.tMax);
    return LaneBits(hit);
}
