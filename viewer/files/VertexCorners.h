// The corners of a triangle list grouped by the vertex they name: the
// repairs and the normals both work around each vertex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace viewer {

// The corners naming vertex v are corners[start[v]] to corners[start[v + 1]],
// in corner order; corner k is corner k % 3 of face k / 3.
struct VertexCorners {
    std::vector<uint32_t> start, corners;
};

// Groups the first `cornerCount` entries of `triangles`, on every core for a
// large mesh, with the same answer on any number of threads. Throws
// std::out_of_range when a corner names vertex `vertices` or beyond.
VertexCorners CornersAroundVertices(const std::vector<uint32_t>& triangles, std::size_t cornerCount,
                                    std::size_t vertices);

} // namespace viewer
