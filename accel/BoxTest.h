// Slab test of a wide node's boxes against one ray (Kay and Kajiya, "Ray
// Tracing Complex Scenes", 1986), branch-free: four at a time with SSE, or
// all eight with AVX2. The ray's direction says once which plane of each
// axis it meets first, so a node costs two planes an axis and no sorting.
#pragma once

#include <immintrin.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "accel/WideNode.h"
#include "base/Vec4f.h"

namespace rt {

// Where a ray meets the planes of a node's boxes first and last on each axis:
// byte offsets of those planes' lanes within the node. A ray heading the
// negative way meets a box's maximum first; -0 counts as negative, as its
// inverse is -infinity.
struct SlabPlanes {
    uint32_t nearX, nearY, nearZ, farX, farY, farZ;

    SlabPlanes() = default;

    SlabPlanes(float inverseX, float inverseY, float inverseZ) {
        Choose(inverseX, offsetof(WideNode, minX), offsetof(WideNode, maxX), nearX, farX);
        Choose(inverseY, offsetof(WideNode, minY), offsetof(WideNode, maxY), nearY, farY);
        Choose(inverseZ, offsetof(WideNode, minZ), offsetof(WideNode, maxZ), nearZ, farZ);
    }

private:
    static void Choose(float inverse, uint32_t min, uint32_t max, uint32_t& near, uint32_t& far) {
        near = std::signbit(inverse) ? max : min;
        far = std::signbit(inverse) ? min : max;
    }
};

// Where the ray enters and leaves each lane's box (along its parameter t),
// held to 0..t_max; the ray crosses a box where entry <= exit.
struct BoxCrossing {
    Vec4f tNear, tFar;

    Vec4f HitMask() const { return tNear <= tFar; }
};

namespace box_test {

inline Vec4f Plane(const WideNode& node, uint32_t offset) {
    return Vec4f::Load(reinterpret_cast<const float*>(reinterpret_cast<const char*>(&node) + offset));
}

// One axis folded into the running entry and exit. A lane parallel to the
// slab with its origin exactly on a face plane makes 0 * infinity = NaN; such
// a lane lies in the slab, so the plane must not constrain it: Max and Min
// answer their second operand, the running value, when one is NaN.
inline void FoldSlab(Vec4f nearPlane, Vec4f farPlane, Vec4f origin, Vec4f inverse, Vec4f& tNear,
                     Vec4f& tFar) {
    tNear = Max((nearPlane - origin) * inverse, tNear);
    tFar = Min((farPlane - origin) * inverse, tFar);
}

} // namespace box_test

// Four children's boxes, those of lanes firstLane..firstLane + 3, against
// one ray: its origin and inverse direction in every lane, and its t_max.
inline BoxCrossing CrossChildBoxes(const WideNode& node, int firstLane, const SlabPlanes& planes,
                                   Vec4f originX, Vec4f originY, Vec4f originZ, Vec4f inverseX,
                                   Vec4f inverseY, Vec4f inverseZ, Vec4f tMax) {
    const auto plane = [&](uint32_t offset) {
        return box_test::Plane(node, offset + uint32_t(firstLane) * sizeof(float));
    };
    BoxCrossing crossing{Vec4f(0.0f), tMax};
    box_test::FoldSlab(plane(planes.nearX), plane(planes.farX), originX, inverseX, crossing.tNear,
                       crossing.tFar);
    box_test::FoldSlab(plane(planes.nearY), plane(planes.farY), originY, inverseY, crossing.tNear,
                       crossing.tFar);
    box_test::FoldSlab(plane(planes.nearZ), plane(planes.farZ), originZ, inverseZ, crossing.tNear,
                       crossing.tFar);
    return crossing;
}

// Where the ray enters and leaves each of a node's eight boxes. The AVX2
// types and functions below are only for code built for AVX2.
struct EightBoxCrossings {
    __m256 tNear, tFar;
};

// The planes of a node's eight boxes a ray meets first and last on each
// axis, read once for every ray of a packet whose directions share signs.
struct EightPlanes {
    __m256 nearX, nearY, nearZ, farX, farY, farZ;

    [[gnu::target("avx2"), gnu::always_inline]] EightPlanes(const WideNode& node,
                                                           const SlabPlanes& planes)
        : nearX(Load(node, planes.nearX)), nearY(Load(node, planes.nearY)),
          nearZ(Load(node, planes.nearZ)), farX(Load(node, planes.farX)),
          farY(Load(node, planes.farY)), farZ(Load(node, planes.farZ)) {}

private:
    [[gnu::target("avx2"), gnu::always_inline]] static __m256 Load(const WideNode& node,
                                                                  uint32_t offset) {
        return _mm256_load_ps(
            reinterpret_cast<const float*>(reinterpret_cast<const char*>(&node) + offset));
    }
};

// A ray's values in all eight lanes.
struct EightLaneRay {
    __m256 originX, originY, originZ, inverseX, inverseY, inverseZ;
};

namespace box_test {

// As FoldSlab.
[[gnu::target("avx2"), gnu::always_inline]] inline void FoldEightSlabs(
    __m256 nearPlane, __m256 farPlane, __m256 origin, __m256 inverse, EightBoxCrossings& crossing) {
    const __m256 nearT = _mm256_mul_ps(_mm256_sub_ps(nearPlane, origin), inverse);
    const __m256 farT = _mm256_mul_ps(_mm256_sub_ps(farPlane, origin), inverse);
    crossing.tNear = _mm256_max_ps(nearT, crossing.tNear);
    crossing.tFar = _mm256_min_ps(farT, crossing.tFar);
}

} // namespace box_test

// All eight boxes of a node at once, as CrossChildBoxes tests four: the
// same operations in the same order, so every lane's entry and exit are
// the same floats.
[[gnu::target("avx2"), gnu::always_inline]] inline EightBoxCrossings CrossEightBoxes(
    const EightPlanes& planes, const EightLaneRay& ray, __m256 tMax) {
    static_assert(WideNode::kWidth == 8);
    EightBoxCrossings crossing{_mm256_setzero_ps(), tMax};
    box_test::FoldEightSlabs(planes.nearX, planes.farX, ray.originX, ray.inverseX, crossing);
    box_test::FoldEightSlabs(planes.nearY, planes.farY, ray.originY, ray.inverseY, crossing);
    box_test::FoldEightSlabs(planes.nearZ, planes.farZ, ray.originZ, ray.inverseZ, crossing);
    return crossing;
}

} // namespace rt
