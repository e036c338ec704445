// What the viewer mends in a scan as it is read, before normals are made:
// faces on vertices that are not finite numbers, vertices no face uses, and
// faces wound against their neighbours or inward. Counted, so that the run
// can say what it changed.
#pragma once

#include <cstddef>
#include <vector>

#include "host/Mesh.h"
#include "viewer/files/CompletionStep.h"

namespace viewer {

struct ScanRepairs {
    bool keepWinding = false;       // leave every face wound as the file has it
    std::size_t facesDropped = 0;   // used a vertex with a coordinate that is not finite
    std::size_t verticesDropped = 0;
    std::size_t facesTurned = 0;

    void Add(const ScanRepairs& other);
};

// Drops bad faces and unused vertices (BadVertices.h), then, unless
// keepWinding, orients the faces (FaceOrientation.h), each step over every
// mesh before the next, telling `started` as it begins; adds to the counts.
void RepairScans(const std::vector<host::MeshArrays*>& meshes, ScanRepairs& repairs,
                 const StepStarted& started);

} // namespace viewer
