/*
 * Adds up what the repairs changed across meshes and runs them in two passes: the vertex cleanup
 * over all meshes first, then face orientation over all meshes unless keepWinding is set. Each
 * pass is announced through `started` before it begins.
 */
#include "viewer/files/ScanRepairs.h"

#include "viewer/files/BadVertices.h"
#include "viewer/files/FaceOrientation.h"

namespace viewer {

// Adds only the three counts.
void ScanRepairs::Add(const ScanRepairs& other) {
    facesDropped += other.facesDropped;
    verticesDropped += other.verticesDropped;
    facesTurned += other.facesTurned;
}

void RepairScans(const std::vector<host::MeshArrays*>& meshes, ScanRepairs& repairs,
                 const StepStarted& started) {
    started(CompletionStep::CheckingVertices);
    for (host::MeshArrays* mesh : meshes) {
        const VertexCleanup cleanup = DropBadVertices(*mesh);
        repairs.facesDropped += cleanup.facesDropped;
        repairs.verticesDropped += cleanup.verticesDropped;
    }
    // With keepWinding set, the orienting step is never announced and facesTurned stays as it was.
    if (repairs.keepWinding) return;
    started(CompletionStep::OrientingFaces);
    for (host::MeshArrays* mesh : meshes) repairs.facesTurned += OrientFaces(*mesh);
}

} // namespace viewer
