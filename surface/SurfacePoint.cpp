/*
 * Reads a drawn mesh's hit position, normal and uv, then bends the normal by the draw's normal
 * map.
 */
#include "surface/SurfacePoint.h"

#include "surface/TextureSampling.h"

namespace rt {

SurfacePoint ReadSurfacePoint(const DrawnMesh& drawn, const HitAttributes& attributes) {
    return {attributes.Position(), attributes.Normal(drawn.separateNormalCorners),
            drawn.hasTexCoords ? attributes.TexCoords() : TexCoord{}};
}

Vec3 ShadingNormal(const DrawnMesh& drawn, const HitAttributes& attributes,
                   const SurfacePoint& point) {
    const Vec3 normal = point.vertexNormal;
    // ResolveDrawnMeshes sets a normal map only when a draw was found, which the dereference of
    // draw below relies on.
    if (drawn.normalMap == nullptr || !drawn.hasTexCoords) return normal;

    const Colour m = SampleTexture(*drawn.normalMap, point.uv.u, point.uv.v, true);
    // A texel of 0.5, 0.5, 1 decodes to 0, 0, 1, leaving the vertex normal unchanged in tangent
    // space.
    const Vec3 n{2.0f * m.r - 1.0f, 2.0f * m.g - 1.0f, 2.0f * m.b - 1.0f};
    if (drawn.draw->tangentSpaceNormals)
        return Normalize(attributes.Tangent() * n.x + attributes.Binormal() * n.y + normal * n.z);
    // Only the zero vector is too short to normalise.
    if (n.x == 0 && n.y == 0 && n.z == 0) return normal;
    return Normalize(n);
}

} // namespace rt
