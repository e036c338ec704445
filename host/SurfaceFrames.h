// Per-vertex normals and tangent frames for generated meshes, shared across
// the triangles that meet at a vertex so that the surface shades smoothly.
#pragma once

#include "Mesh.h"

namespace host {

// Normals indexed like the positions: the sum of the face normals around
// each vertex, weighted by the faces' areas. Triangles run counter-clockwise
// seen from the front.
void GenerateSmoothNormals(host::MeshArrays& mesh);

// Tangents along increasing u and binormals along increasing v, indexed like
// the positions, orthogonal to the normals and of unit length. Needs normals
// indexed like the positions and texture coordinates (with their own corners
// or the position corners). The method is Lengyel's, "Computing Tangent Space
// Basis Vectors for an Arbitrary Mesh" (2001).
void GenerateTangentFrames(host::MeshArrays& mesh);

} // namespace host
