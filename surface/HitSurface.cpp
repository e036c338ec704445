/*
 * Reads a drawn mesh's hit normal and uv, then bends the normal by the draw's normal map.
 */
#include "surface/HitSurface.h"

#include "surface/TextureSampling.h"

namespace rt {

HitSurface ReadHitSurface(const DrawnMesh& drawn, const HitAttributes& attributes) {
    return {attributes.Normal(drawn.separateNormalCorners),
            drawn.hasTexCoords ? attributes.TexCoords() : TexCoord{}};
}

Vec3 ShadingNormal(const DrawnMesh& drawn, const HitAttributes& attributes,
                   const HitSurface& surface) {
    const Vec3 normal = surface.vertexNormal;
    // ResolveDrawnMeshes sets a normal map only when a draw was found, which the dereference of
    // draw below relies on.
    if (drawn.normalMap == nullptr || !drawn.hasTexCoords) return normal;

    const Colour m = SampleTexture(*drawn.normalMap, surface.uv.u, surface.uv.v, true);
    // Channels in [0, 1] become [-1, 1]: 0.5 gives 0, and 1 gives 1.
    const Vec3 n{2.0f * m.r - 1.0f, 2.0f * m.g - 1.0f, 2.0f * m.b - 1.0f};
    if (drawn.draw->tangentSpaceNormals)
        return Normalize(attributes.Tangent() * n.x + attributes.Binormal() * n.y + normal * n.z);
    // Only the zero vector is too short to normalise.
    if (n.x == 0 && n.y == 0 && n.z == 0) return normal;
    return Normalize(n);
}

} // namespace rt
