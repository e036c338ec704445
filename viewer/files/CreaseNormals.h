// Normals for meshes whose file has none: smooth across gentle bends, hard
// across creases, so that a pyramid keeps flat faces and a sphere stays
// round. Shared by every reader, whichever parsed the file.
#pragma once

#include "host/Mesh.h"

namespace viewer {

// Faces meeting along an edge at a larger angle than this show the edge.
// Wide enough that fine tessellations and scans of curved surfaces stay
// smooth, narrow enough that a hexagonal prism shows its edges.
constexpr float kCreaseAngleDegrees = 40.0f;

// Fills the normals, indexed like the positions, from the area-weighted
// normals of the faces around each vertex that meet without a crease. A
// vertex on a crease is split into one copy per smooth side: its position,
// and the colours, texture coordinates and tangent frames indexed like the
// positions, are copied, and the triangles on that side name the copy.
// Replaces any normals. Throws std::out_of_range, leaving the mesh as it
// was, when a triangle names a vertex that is not there.
void GenerateCreaseNormals(host::MeshArrays& mesh, float creaseAngleDegrees = kCreaseAngleDegrees);

} // namespace viewer
