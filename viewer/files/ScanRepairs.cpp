#include "viewer/files/ScanRepairs.h"

#include "viewer/files/BadVertices.h"
#include "viewer/files/FaceOrientation.h"

namespace viewer {

void ScanRepairs::Add(const ScanRepairs& other) {
    facesDropped += other.facesDropped;
    verticesDropped += other.verticesDropped;
    facesTurned += other.facesTurned;
}

void RepairScan(host::MeshArrays& mesh, ScanRepairs& repairs) {
    const VertexCleanup cleanup = DropBadVertices(mesh);
    repairs.facesDropped += cleanup.facesDropped;
    repairs.verticesDropped += cleanup.verticesDropped;
    if (!repairs.keepWinding) repairs.facesTurned += OrientFaces(mesh);
}

} // namespace viewer
