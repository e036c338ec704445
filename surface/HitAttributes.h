// The vertex attributes of a hit triangle: each one interpolated with the
// hit's weights over its own three corners, read from the host at the moment
// of use. The one place where shading and the photon pass read a mesh.
#pragma once

#include <cstdint>
#include <span>

#include "accel/MeshView.h"
#include "accel/RayHit.h"
#include "base/Colour.h"
#include "base/Vec3.h"
#include "surface/DrawnMesh.h"

namespace rt {

struct TexCoord {
    float u = 0, v = 0;
};

class HitAttributes {
public:
    // Reads the triangle's position corners, which the normal and the
    // vertex colour share with the position.
    HitAttributes(const MeshView& mesh, const RayHit& hit);

    // The hit point over the position corners.
    Vec3 Position() const;
    // The vertex normal, not normalised; over the triangle's normal corners
    // where the mesh has separate ones, else over its position corners.
    Vec3 Normal(bool separateNormalCorners) const;
    // Only for a mesh with texture coordinates.
    TexCoord TexCoords() const;
    // Only for a mesh with vertex colours.
    Colour VertexColour() const;
    // The tangent frame, each over its own corners, not normalised.
    Vec3 Tangent() const;
    Vec3 Binormal() const;

private:
    Vec3 Interpolate(MeshView::Attribute attribute, const uint32_t* corners) const;

    const MeshView& mesh;
    const RayHit& hit;
    const uint32_t* positionCorners;
};

// Shading a hit waits on its corner indices, then on their positions and
// normals. Asked for ahead for the four hits of a packet, before any is
// shaded, the four hits' misses come together instead of one after another.
// Reads no more of a mesh than shading the hits does; `meshes` by the
// soup's mesh index.
void PrefetchHitAttributes(const RayHit (&hits)[4], std::span<const DrawnMesh> meshes);

} // namespace rt
