// The geometry a successful photon pass fell on: which build of the highpoly
// scene, and which of its meshes were drawn with which diffuse texels. The
// photons go stale when any of it changes, just as when the light changes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "surface/DrawnMesh.h"

namespace rt {

class PhotonGeometry {
public:
    // Whether the highpoly scene in its version sceneVersion, drawn as
    // `drawn` (by soup mesh), differs from what Remember last kept.
    bool Differs(uint64_t sceneVersion, std::span<const DrawnMesh> drawn) const;
    void Remember(uint64_t sceneVersion, std::span<const DrawnMesh> drawn);

private:
    // What the photons see of a mesh: whether it is drawn, and its diffuse
    // texels by serial (0: none), which no later texture can share.
    struct Surface {
        bool drawn = false;
        uint64_t diffuseSerial = 0;
        bool operator==(const Surface&) const = default;
    };
    static Surface SurfaceOf(const DrawnMesh& mesh);

    uint64_t sceneVersion = 0;
    std::vector<Surface> surfaces;
};

} // namespace rt
