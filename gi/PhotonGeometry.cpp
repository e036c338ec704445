/*
 * Records the scene version and the per-mesh surfaces of the last successful pass. A new frame's
 * meshes are compared against them in the same order.
 */
#include "gi/PhotonGeometry.h"

#include <algorithm>

namespace rt {

PhotonGeometry::Surface PhotonGeometry::SurfaceOf(const DrawnMesh& mesh) {
    // A null texture gives serial 0, the same as a mesh without a diffuse texture.
    return {mesh.draw != nullptr, mesh.diffuseTexture ? mesh.diffuseTexture->Serial() : 0};
}

bool PhotonGeometry::Differs(uint64_t version, std::span<const DrawnMesh> drawn) const {
    // Checking the count first keeps std::equal from reading past the end of the shorter list.
    if (version != sceneVersion || drawn.size() != surfaces.size()) return true;
    return !std::equal(drawn.begin(), drawn.end(), surfaces.begin(),
                       [](const DrawnMesh& mesh, const Surface& kept) {
                           return SurfaceOf(mesh) == kept;
                       });
}

void PhotonGeometry::Remember(uint64_t version, std::span<const DrawnMesh> drawn) {
    sceneVersion = version;
    surfaces.clear();
    for (const DrawnMesh& mesh : drawn) surfaces.push_back(SurfaceOf(mesh));
}

} // namespace rt
