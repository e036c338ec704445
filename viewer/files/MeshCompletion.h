// What every model reader leaves to one place, whichever parsed the file, so
// that a format looks the same through the viewer's own readers and assimp.
#pragma once

#include <vector>

#include "host/Mesh.h"
#include "viewer/files/CompletionStep.h"
#include "viewer/files/UpAxis.h"

namespace viewer {

// Normals with hard creases where the mesh has none, tangent frames where it
// has texture coordinates, and the turn that stands it upright with `up`
// pointing along +y.
void CompleteMesh(host::MeshArrays& mesh, UpAxis up);

// The same for several meshes, each step over every mesh before the next,
// telling `started` as a step with work to do begins.
void CompleteMeshes(const std::vector<host::MeshArrays*>& meshes, UpAxis up,
                    const StepStarted& started);

} // namespace viewer
