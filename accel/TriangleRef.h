// Names one triangle of the soup: which host mesh, which triangle of it.
// Eight bytes per triangle; the corners are read from the host's mesh, or
// from the soup's copies of them.
#pragma once

#include <cstdint>

namespace rt {

struct TriangleRef {
    uint32_t meshIndex;      // into the soup's mesh list
    uint32_t triangleIndex;  // within that mesh

    constexpr bool operator==(const TriangleRef&) const = default;
};

// Names no triangle: a ray that excludes it excludes nothing.
inline constexpr TriangleRef kNoTriangle{0xFFFFFFFF, 0xFFFFFFFF};

} // namespace rt
