#include "viewer/files/MeshCompletion.h"

#include "host/SurfaceFrames.h"
#include "viewer/files/CreaseNormals.h"

namespace viewer {

void CompleteMesh(host::MeshArrays& mesh, UpAxis up) {
    if (mesh.normals.empty()) GenerateCreaseNormals(mesh);
    if (!mesh.texCoords.empty()) host::GenerateTangentFrames(mesh);
    TurnUpright(mesh, up);
}

} // namespace viewer
