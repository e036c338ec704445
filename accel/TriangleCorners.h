// The three corner positions of a host triangle, fetched from its mesh at the
// moment of use, or copied once by the soup with its tree.
#pragma once

#include <array>
#include <cstdint>

#include "accel/MeshView.h"
#include "base/Vec3.h"

namespace rt {

using TriangleCorners = std::array<Vec3, 3>;

inline TriangleCorners FetchCorners(const MeshView& mesh, uint32_t triangle) {
    const uint32_t* corners = mesh.PositionCorners(triangle);
    return {Vec3::Load(mesh.Position(CornerIndex(corners[0]))),
            Vec3::Load(mesh.Position(CornerIndex(corners[1]))),
            Vec3::Load(mesh.Position(CornerIndex(corners[2])))};
}

} // namespace rt
