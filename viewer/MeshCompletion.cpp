/*
 * Fills in crease normals when a mesh has none and tangent frames when it has texture coordinates,
 * then turns it upright.
 */
#include "MeshCompletion.h"

#include "CreaseNormals.h"
#include "host/SurfaceFrames.h"

namespace viewer {

void CompleteMesh(host::MeshArrays& mesh, UpAxis up) {
    if (mesh.normals.empty()) GenerateCreaseNormals(mesh);
    if (!mesh.texCoords.empty()) host::GenerateTangentFrames(mesh);
    TurnUpright(mesh, up);
}

} // namespace viewer
