#include "surface/HitAttributes.h"

namespace {

using CorvaneC_SDK_105::CornerIndex;
using CorvaneC_SDK_105::HostMesh;

Vec3 Interpolate(const RayHit& hit, const float* a, const float* b, const float* c) {
    return Vec3::Load(a) * hit.weight0 + Vec3::Load(b) * hit.weight1 + Vec3::Load(c) * hit.weight2;
}

} // namespace

Vec3 HitPosition(HostMesh& mesh, const RayHit& hit) {
    const uint32_t* corners = mesh.GetPositionCorners(hit.triangleIndex);
    return Interpolate(hit, mesh.GetPosition(CornerIndex(corners[0])),
                       mesh.GetPosition(CornerIndex(corners[1])),
                       mesh.GetPosition(CornerIndex(corners[2])));
}

Vec3 HitNormal(HostMesh& mesh, const RayHit& hit) {
    const uint32_t* corners = mesh.HasSeparateNormalCorners() != 0
                                  ? mesh.GetNormalCorners(hit.triangleIndex)
                                  : mesh.GetPositionCorners(hit.triangleIndex);
    return Interpolate(hit, mesh.GetNormal(CornerIndex(corners[0])),
                       mesh.GetNormal(CornerIndex(corners[1])),
                       mesh.GetNormal(CornerIndex(corners[2])));
}

bool HitTexCoord(HostMesh& mesh, const RayHit& hit, TexCoord& uv) {
    if (mesh.HasTexCoords33() == 0 || mesh.HasTexCoords75() == 0) return false;
    const uint32_t* corners = mesh.GetTexCoordCorners(hit.triangleIndex);
    const float* a = mesh.GetTexCoord(CornerIndex(corners[0]));
    const float* b = mesh.GetTexCoord(CornerIndex(corners[1]));
    const float* c = mesh.GetTexCoord(CornerIndex(corners[2]));
    uv.u = hit.weight0 * a[0] + hit.weight1 * b[0] + hit.weight2 * c[0];
    uv.v = hit.weight0 * a[1] + hit.weight1 * b[1] + hit.weight2 * c[1];
    return true;
}
