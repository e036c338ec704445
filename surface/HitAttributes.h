// Vertex attributes of a host mesh at a ray hit: each one interpolated with
// the hit's weights over its own three corners of the hit triangle, read from
// the host at the moment of use. Shared by shading and the photon pass.
#pragma once

#include "accel/RayHit.h"
#include "base/Vec3.h"
#include "sdk/HostMesh.h"

struct TexCoord {
    float u = 0, v = 0;
};

// The hit point over the triangle's position corners.
Vec3 HitPosition(CorvaneC_SDK_105::HostMesh& mesh, const RayHit& hit);

// The vertex normal, not normalised; over the triangle's normal corners when
// the mesh has separate ones, else over its position corners.
Vec3 HitNormal(CorvaneC_SDK_105::HostMesh& mesh, const RayHit& hit);

// Whether the mesh has texture coordinates (both of its tests answer
// non-zero); if so, uv is set from the triangle's texture-coordinate corners.
bool HitTexCoord(CorvaneC_SDK_105::HostMesh& mesh, const RayHit& hit, TexCoord& uv);
