#include "surface/HitAttributes.h"

namespace rt {

HitAttributes::HitAttributes(const MeshView& mesh, const RayHit& hit)
    : mesh(mesh), hit(hit), positionCorners(mesh.PositionCorners(hit.triangleIndex)) {}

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

} // namespace rt
