/*
 * Decides whether the light reaches a point by tracing an occlusion ray from the light's position,
 * either one point at a time or four lanes at once. Both paths build their rays with ShadowRayTo.
 */
#include <cmath>

#include "render/Shading.h"

namespace rt {

namespace {

// From the light toward the point, stopping the shadow offset short of it.
struct ShadowRay {
    Vec3 direction;
    float maxDistance;
};

// For a point 10 units from the light with a shadow offset of 0.1, this gives the unit direction
// and a maxDistance of 9.9.
ShadowRay ShadowRayTo(const SceneLight& light, Vec3 point) {
    Vec3 direction = point - light.position;
    const float length = std::sqrt(Dot(direction, direction));
    direction = direction * (1.0f / length);
    return {direction, length - light.shadowOffset};
}

} // namespace

float ShadowFactor(const ShadingContext& context, Vec3 point) {
    const SceneLight& light = *context.light;
    if (!light.castShadows) return 1.0f;
    const ShadowRay ray = ShadowRayTo(light, point);
    // With no tree to trace against, the point counts as lit.
    if (!context.soup->HasTree()) return 1.0f;
    OcclusionHit result;
    context.soup->TraceOcclusion(light.position, ray.direction, ray.maxDistance, result);
    return result.hit ? 0.0f : 1.0f;
}

void ShadowFactors(const ShadingContext& context, const Vec3 (&points)[4], int lanes,
                   float (&factors)[4]) {
    const SceneLight& light = *context.light;
    int blocked = 0;
    if (light.castShadows) {
        Vec3 origins[4], directions[4];
        float maxDistances[4] = {};
        for (int lane = 0; lane < 4; ++lane) {
            origins[lane] = light.position;
            // Every lane gets an origin, but unset lanes keep maxDistance 0 and no direction.
            if ((lanes >> lane & 1) == 0) continue;
            const ShadowRay ray = ShadowRayTo(light, points[lane]);
            directions[lane] = ray.direction;
            maxDistances[lane] = ray.maxDistance;
        }
        // Bit n of the result is set where lane n is blocked. With shadows off it stays 0, so
        // every set lane gets 1.
        blocked = context.soup->TraceOcclusionPacket(origins, directions, maxDistances, lanes);
    }
    for (int lane = 0; lane < 4; ++lane)
        if (lanes >> lane & 1) factors[lane] = (blocked >> lane & 1) ? 0.0f : 1.0f;
}

} // namespace rt
