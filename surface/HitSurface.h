// The surface a ray met on a drawn mesh, as shading and the photon pass both
// read it: its vertex normal and texture coordinates (the point itself is
// HitAttributes::Position), and the normal the light sees there once the
// draw's normal map is applied.
#pragma once

#include "base/Vec3.h"
#include "surface/DrawnMesh.h"
#include "surface/HitAttributes.h"

namespace rt {

struct HitSurface {
    Vec3 vertexNormal;  // interpolated, not normalised
    TexCoord uv;        // 0, 0 where the mesh has none
};

HitSurface ReadHitSurface(const DrawnMesh& drawn, const HitAttributes& attributes);

// The vertex normal, replaced by the normal map's where the draw has one and
// the mesh has texture coordinates: in tangent space over the hit's tangent
// frame, or as an object-space direction.
Vec3 ShadingNormal(const DrawnMesh& drawn, const HitAttributes& attributes,
                   const HitSurface& surface);

} // namespace rt
