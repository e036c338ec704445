#include <cmath>

#include "render/Shading.h"

float ShadowFactor(const ShadingContext& context, Vec3 point) {
    const SceneLight& light = *context.light;
    if (!light.castShadows) return 1.0f;
    Vec3 direction = point - light.position;
    const float length = std::sqrt(Dot(direction, direction));
    direction = direction * (1.0f / length);
    if (context.soup->Root() == nullptr) return 1.0f;
    OcclusionHit result;
    context.soup->TraceOcclusion(light.position, direction, length - light.shadowOffset, result);
    return result.hit ? 0.0f : 1.0f;
}
