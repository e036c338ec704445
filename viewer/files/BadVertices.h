// Scans keep vertices that went wrong: coordinates that are not finite
// numbers, and points no face uses. The faces on a bad vertex go, and so do
// the vertices left unused, so that neither reaches the framing or the tree.
#pragma once

#include <cstddef>

#include "host/Mesh.h"

namespace viewer {

struct VertexCleanup {
    std::size_t facesDropped = 0;
    std::size_t verticesDropped = 0;
};

// Renumbers the vertices that remain, and with them the per-vertex colours
// and whichever normals, tangent frames and texture coordinates share the
// positions' indices. A mesh may be left with no faces.
VertexCleanup DropBadVertices(host::MeshArrays& mesh);

} // namespace viewer
