/*
 * Runs the completion steps in a fixed order: missing normals, then tangent frames, then the
 * upright turn. Normals therefore exist before tangent frames are made, and both come before the
 * turn.
 */
#include "viewer/files/MeshCompletion.h"

#include <algorithm>

#include "host/SurfaceFrames.h"
#include "viewer/files/CreaseNormals.h"

namespace viewer {

void CompleteMesh(host::MeshArrays& mesh, UpAxis up) { CompleteMeshes({&mesh}, up, [](auto) {}); }

void CompleteMeshes(const std::vector<host::MeshArrays*>& meshes, UpAxis up,
                    const StepStarted& started) {
    // `started` is told once for each step, and only when at least one mesh has work for that
    // step.
    if (std::any_of(meshes.begin(), meshes.end(), [](auto* m) { return m->normals.empty(); })) {
        started(CompletionStep::MakingNormals);
        for (host::MeshArrays* mesh : meshes)
            if (mesh->normals.empty()) GenerateCreaseNormals(*mesh);
    }
    if (std::any_of(meshes.begin(), meshes.end(), [](auto* m) { return !m->texCoords.empty(); })) {
        started(CompletionStep::MakingTangentFrames);
        for (host::MeshArrays* mesh : meshes)
            if (!mesh->texCoords.empty()) host::GenerateTangentFrames(*mesh);
    }
    for (host::MeshArrays* mesh : meshes) TurnUpright(*mesh, up);
}

} // namespace viewer
