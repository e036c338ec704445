// What the ray queries answer. Default-constructed records read "nothing hit".
#pragma once

#include <cstdint>

namespace rt {

struct MeshView;

inline constexpr float kNoHitDistance = 3.4028235e38f;  // the largest finite float

// The nearest hit of one ray. The hit point is weight0 * p0 + weight1 * p1 +
// weight2 * p2 over the triangle's corners; callers interpolate vertex
// attributes with the same weights.
struct RayHit {
    float weight0 = 0;  // 1 - (weight1 + weight2)
    float weight1 = 0;
    float weight2 = 0;
    uint32_t meshIndex = 0xFFFFFFFF;
    uint32_t triangleIndex = 0xFFFFFFFF;
    float distance = kNoHitDistance;  // ray parameter t: origin + t * direction
    const MeshView* mesh = nullptr;  // null: nothing hit
};

// Whether anything blocks a ray, and the first blocker found (not
// necessarily the nearest).
struct OcclusionHit {
    uint32_t meshIndex = 0xFFFFFFFF;
    uint32_t triangleIndex = 0xFFFFFFFF;
    float distance = kNoHitDistance;
    uint8_t hit = 0;  // 1 when blocked
};

} // namespace rt
