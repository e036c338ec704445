#include "render/Shading.h"
#include "surface/TextureSampling.h"

bool ShadeGroundPlane(const ShadingContext& context, Vec3 origin, Vec3 direction, Colour& colour,
                      Colour& indirect) {
    if (context.ground == nullptr || context.groundTexture == nullptr) return false;
    GroundHit hit;
    if (!IntersectGroundPlane(*context.ground, origin, direction, hit)) return false;

    const GroundTriangle& triangle = context.ground->triangles[hit.triangle];
    const float* w = hit.weights;
    const float u = w[0] * triangle.texCoords[0][0] + w[1] * triangle.texCoords[1][0] +
                    w[2] * triangle.texCoords[2][0];
    const float v = w[0] * triangle.texCoords[0][1] + w[1] * triangle.texCoords[1][1] +
                    w[2] * triangle.texCoords[2][1];
    const Colour texel = SampleTexture(*context.groundTexture, u, v, false);
    const Vec3 point = triangle.corners[0] * w[0] + triangle.corners[1] * w[1] +
                       triangle.corners[2] * w[2];
    const float shadow = ShadowFactor(context, point);
    // Neither the angle to the light nor its intensity enters.
    colour = Saturate(texel * (context.groundColour * shadow +
                               context.light->ambient));
    indirect = {};
    return true;
}
