// The three corner positions of a host triangle, fetched from its mesh at the
// moment of use (the soup copies no vertex).
#pragma once

#include <array>
#include <cstdint>

#include "base/Vec3.h"
#include "sdk/HostMesh.h"

using TriangleCorners = std::array<Vec3, 3>;

inline TriangleCorners FetchCorners(CorvaneC_SDK_105::HostMesh& mesh, uint32_t triangle) {
    using CorvaneC_SDK_105::CornerIndex;
    const uint32_t* corners = mesh.GetPositionCorners(triangle);
    return {Vec3::Load(mesh.GetPosition(CornerIndex(corners[0]))),
            Vec3::Load(mesh.GetPosition(CornerIndex(corners[1]))),
            Vec3::Load(mesh.GetPosition(CornerIndex(corners[2])))};
}
