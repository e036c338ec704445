// What every model reader leaves to one place, whichever parsed the file, so
// that a format looks the same through the viewer's own readers and assimp.
#pragma once

#include "host/Mesh.h"
#include "viewer/files/UpAxis.h"

namespace viewer {

// Normals with hard creases where the mesh has none, tangent frames where it
// has texture coordinates, and the turn that stands it upright with `up`
// pointing along +y.
void CompleteMesh(host::MeshArrays& mesh, UpAxis up);

} // namespace viewer
