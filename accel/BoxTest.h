// Slab test of a wide node's four boxes against one ray (Kay and Kajiya,
// "Ray Tracing Complex Scenes", 1986), branch-free.
#pragma once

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

// Set in lane i when the ray passes through box i ahead of its origin and
// enters it no farther than t_max: beyond that every triangle test rejects
// the ray anyway.
inline Vec4f HitMask(const BoxCrossing& box, Vec4f tMax) {
    return (box.tFar >= Vec4f(0.0f)) & (box.tNear <= box.tFar) & (box.tNear <= tMax);
}

} // namespace rt
