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
inline void FoldSlab(Vec4f boxMin, Vec4f boxMax, Vec4f origin, Vec4f inverse, Vec4f& tNear,
                     Vec4f& tFar) {
    const Vec4f t1 = (boxMin - origin) * inverse;
    const Vec4f t2 = (boxMax - origin) * inverse;
    const Vec4f nan = Unordered(t1, t2);
    tNear = Max(Min(t1, t2) | nan, tNear);
    tFar = Min(Max(t1, t2) | nan, tFar);
}

} // namespace box_test

// One box in every lane against the four rays of a packet.
inline BoxCrossing CrossBox(const BvhNode& node, const Ray& ray) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    BoxCrossing crossing{Vec4f(-kInfinity), Vec4f(kInfinity)};
    box_test::FoldSlab(Vec4f(node.boxMin.x), Vec4f(node.boxMax.x), ray.originX, ray.inverseX,
                       crossing.tNear, crossing.tFar);
    box_test::FoldSlab(Vec4f(node.boxMin.y), Vec4f(node.boxMax.y), ray.originY, ray.inverseY,
                       crossing.tNear, crossing.tFar);
    box_test::FoldSlab(Vec4f(node.boxMin.z), Vec4f(node.boxMax.z), ray.originZ, ray.inverseZ,
                       crossing.tNear, crossing.tFar);
    return crossing;
}

// The two children of a node against one ray in every lane: child 0 in
// lanes 0 and 2, child 1 in lanes 1 and 3. Each lane computes what CrossBox
// computes for its child.
inline BoxCrossing CrossChildBoxes(const BvhNode* children, const Ray& ray) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const BvhNode& a = children[0];
    const BvhNode& b = children[1];
    BoxCrossing crossing{Vec4f(-kInfinity), Vec4f(kInfinity)};
    box_test::FoldSlab(Vec4f(a.boxMin.x, b.boxMin.x, a.boxMin.x, b.boxMin.x),
                       Vec4f(a.boxMax.x, b.boxMax.x, a.boxMax.x, b.boxMax.x), ray.originX,
                       ray.inverseX, crossing.tNear, crossing.tFar);
    box_test::FoldSlab(Vec4f(a.boxMin.y, b.boxMin.y, a.boxMin.y, b.boxMin.y),
                       Vec4f(a.boxMax.y, b.boxMax.y, a.boxMax.y, b.boxMax.y), ray.originY,
                       ray.inverseY, crossing.tNear, crossing.tFar);
    box_test::FoldSlab(Vec4f(a.boxMin.z, b.boxMin.z, a.boxMin.z, b.boxMin.z),
                       Vec4f(a.boxMax.z, b.boxMax.z, a.boxMax.z, b.boxMax.z), ray.originZ,
                       ray.inverseZ, crossing.tNear, crossing.tFar);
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
