/*
 * Interpolates a hit triangle's vertex attributes with the hit's three weights, calling the
 * MeshView's accessors for each corner when a value is asked for. The constructor fetches the
 * position corner indices once; position, vertex colour and non-separate normals share them, while
 * texture coordinates, tangent and binormal fetch their own. PrefetchHitAttributes touches the
 * same corner and vertex data ahead of shading a four-ray packet.
 */
#include "surface/HitAttributes.h"

#include <xmmintrin.h>

namespace rt {

// Keeps references to both arguments, so the MeshView and RayHit must outlive this object.
HitAttributes::HitAttributes(const MeshView& mesh, const RayHit& hit)
    : mesh(mesh), hit(hit), positionCorners(mesh.PositionCorners(hit.triangleIndex)) {}

// Weighted sum over the three corners, weight0 for corners[0] and so on; the weights are used as
// given, not renormalised.
Vec3 HitAttributes::Interpolate(MeshView::Attribute attribute, const uint32_t* corners) const {
    return Vec3::Load(attribute(mesh.object, CornerIndex(corners[0]))) * hit.weight0 +
           Vec3::Load(attribute(mesh.object, CornerIndex(corners[1]))) * hit.weight1 +
           Vec3::Load(attribute(mesh.object, CornerIndex(corners[2]))) * hit.weight2;
}

Vec3 HitAttributes::Position() const { return Interpolate(mesh.position, positionCorners); }

Vec3 HitAttributes::Normal(bool separateNormalCorners) const {
    const uint32_t* corners = separateNormalCorners
                                  ? mesh.normalCorners(mesh.object, hit.triangleIndex)
                                  : positionCorners;
    return Interpolate(mesh.normal, corners);
}

TexCoord HitAttributes::TexCoords() const {
    const uint32_t* corners = mesh.texCoordCorners(mesh.object, hit.triangleIndex);
    const float* a = mesh.texCoord(mesh.object, CornerIndex(corners[0]));
    const float* b = mesh.texCoord(mesh.object, CornerIndex(corners[1]));
    const float* c = mesh.texCoord(mesh.object, CornerIndex(corners[2]));
    return {hit.weight0 * a[0] + hit.weight1 * b[0] + hit.weight2 * c[0],
            hit.weight0 * a[1] + hit.weight1 * b[1] + hit.weight2 * c[1]};
}

// Read at the position corners rather than a corner list of their own, then unpacked and blended
// by the hit's weights.
Colour HitAttributes::VertexColour() const {
    return UnpackTexel(mesh.vertexColour(mesh.object, CornerIndex(positionCorners[0]))) * hit.weight0 +
           UnpackTexel(mesh.vertexColour(mesh.object, CornerIndex(positionCorners[1]))) * hit.weight1 +
           UnpackTexel(mesh.vertexColour(mesh.object, CornerIndex(positionCorners[2]))) * hit.weight2;
}

Vec3 HitAttributes::Tangent() const {
    return Interpolate(mesh.tangent, mesh.tangentCorners(mesh.object, hit.triangleIndex));
}

Vec3 HitAttributes::Binormal() const {
    return Interpolate(mesh.binormal, mesh.binormalCorners(mesh.object, hit.triangleIndex));
}

void PrefetchHitAttributes(const RayHit (&hits)[4], std::span<const DrawnMesh> meshes) {
    const auto fetch = [](const void* line) { _mm_prefetch(static_cast<const char*>(line), _MM_HINT_T0); };
    // Zeroed so that a hit skipped below leaves null, which the second pass tests.
    const uint32_t* positionCorners[4] = {};
    const uint32_t* normalCorners[4] = {};
    for (int r = 0; r < 4; ++r) {
        const RayHit& hit = hits[r];
        // A miss, or an index past the table, gets no prefetch.
        if (hit.mesh == nullptr || hit.meshIndex >= meshes.size()) continue;
        const DrawnMesh& drawn = meshes[hit.meshIndex];
        // Vertex colours read no normal; an undrawn mesh is not shaded.
        if (drawn.draw == nullptr || drawn.draw->showVertexColours) continue;
        const MeshView& mesh = *hit.mesh;
        positionCorners[r] = mesh.PositionCorners(hit.triangleIndex);
        normalCorners[r] = drawn.separateNormalCorners ? mesh.normalCorners(mesh.object, hit.triangleIndex)
                                                       : positionCorners[r];
        fetch(positionCorners[r]);
        fetch(normalCorners[r]);
    }
    // The second pass runs only after all four corner lists were requested, so their misses
    // overlap before the positions and normals that depend on them.
    for (int r = 0; r < 4; ++r) {
        if (positionCorners[r] == nullptr) continue;
        const MeshView& mesh = *hits[r].mesh;
        for (int c = 0; c < 3; ++c) {
            fetch(mesh.Position(CornerIndex(positionCorners[r][c])));
            fetch(mesh.normal(mesh.object, CornerIndex(normalCorners[r][c])));
        }
    }
}

} // namespace rt
