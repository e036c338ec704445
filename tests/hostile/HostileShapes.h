// Meshes and images as a careless or hostile host hands them over: small,
// odd, degenerate, with values anywhere the interface lets them be.
#pragma once

#include "Dice.h"
#include "ForeignImage.h"
#include "ForeignMesh.h"

namespace hostile {

enum class MeshKind { Tetrahedron, Scattered, Degenerate, Empty, Far, Large };

// A sphere of `rings` x `segments` quads around `centre`: 2 x rings x
// segments triangles.
MeshData Sphere(const float centre[3], float radius, int rings, int segments);

MeshData MakeMesh(Dice& dice, MeshKind kind);

// A width x height image; a cubemap asks for height 6 x width, sometimes off.
ForeignImage MakeImage(Dice& dice, bool cubemap);

} // namespace hostile
