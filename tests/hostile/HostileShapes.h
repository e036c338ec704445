// Meshes and images as a careless or hostile host hands them over: small,
// odd, degenerate, with values anywhere the interface lets them be.
#pragma once

#include "Dice.h"
#include "ForeignImage.h"
#include "ForeignMesh.h"

namespace hostile {

enum class MeshKind { Tetrahedron, Scattered, Degenerate, Empty, Far, Large };

// A closed sphere of 3,200 triangles around `centre`, with every attribute.
MeshData Sphere(const float centre[3], float radius);

MeshData MakeMesh(Dice& dice, MeshKind kind);

// A width x height image; a cubemap asks for height 6 x width, sometimes off.
ForeignImage MakeImage(Dice& dice, bool cubemap);

} // namespace hostile
