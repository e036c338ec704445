/*
 * Shades a ray that meets the ground plane in two steps, so that shadow rays can be traced in
 * between. The begin step intersects the plane and blends the hit triangle's texture coordinates
 * and corners into a texel and a point. The finish step tints that texel.
 */
#include "render/Shading.h"
#include "surface/TextureSampling.h"

namespace rt {

bool BeginShadeGroundPlane(const ShadingContext& context, Vec3 origin, Vec3 direction,
                           PendingShade& pending) {
    if (context.ground == nullptr || context.groundTexture == nullptr) return false;
    GroundHit hit;
    if (!IntersectGroundPlane(*context.ground, origin, direction, hit)) return false;

    // The same three hit weights blend u, v and the point. For example, weights (0.5, 0.25, 0.25)
    // take half of corner 0's value and a quarter of each of the others.
    const GroundTriangle& triangle = context.ground->triangles[hit.triangle];
    const float* w = hit.weights;
    const float u = w[0] * triangle.texCoords[0][0] + w[1] * triangle.texCoords[1][0] +
                    w[2] * triangle.texCoords[2][0];
    const float v = w[0] * triangle.texCoords[0][1] + w[1] * triangle.texCoords[1][1] +
                    w[2] * triangle.texCoords[2][1];
    pending.kind = PendingShade::Kind::Ground;
    pending.colour = SampleTexture(*context.groundTexture, u, v, false);
    pending.point = triangle.corners[0] * w[0] + triangle.corners[1] * w[1] +
                    triangle.corners[2] * w[2];
    return true;
}

// Shadow 0 leaves the texel times the ambient light. Shadow 1 gives the texel times (ground colour
// plus ambient), and Saturate is applied after.
void FinishShadeGroundPlane(const ShadingContext& context, const PendingShade& pending,
                            float shadow, Colour& colour) {
    // Neither the angle to the light nor its intensity enters.
    colour = Saturate(pending.colour * (context.groundColour * shadow + context.light->ambient));
}

bool ShadeGroundPlane(const ShadingContext& context, Vec3 origin, Vec3 direction, Colour& colour,
                      Colour& indirect) {
    PendingShade pending;
    if (!BeginShadeGroundPlane(context, origin, direction, pending)) return false;
    FinishShadeGroundPlane(context, pending, ShadowFactor(context, pending.point), colour);
    // The ground adds no indirect light, so the sample is reset to a default Colour.
    indirect = Colour{};
    return true;
}

} // namespace rt
