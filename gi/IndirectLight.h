// The indirect light of the frames: the photon map with its emission
// directions, from Initialize to Shutdown, and what the photons in it were
// traced with. A frame traces them anew, before its picture, only when
// indirect light is wanted and the first light or the geometry under the
// photons changed since the last pass that stored any.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "accel/TriangleSoup.h"
#include "gi/PhotonGeometry.h"
#include "gi/PhotonMap.h"
#include "scene/FrameScene.h"
#include "scene/SceneLight.h"
#include "surface/DrawnMesh.h"

namespace rt {

class IndirectLight {
public:
    IndirectLight() { ForgetAppliedLight(); }

    // A map for `photons` photons plus its unused slot, and as many
    // emission directions as paths of kPhotonsPerPath photons fill it.
    // Throws when the memory cannot be had, leaving none.
    void Create(int32_t photons);
    // No map, no directions, nothing traced.
    void Release();

    // The frame's upkeep. `drawn` is scene's draws resolved for soup's
    // meshes; sceneVersion counts the builds of the highpoly scene. True
    // when the photons were traced anew and some were stored; without a
    // map, nothing is traced.
    bool Update(const TriangleSoup& soup, std::span<const DrawnMesh> drawn,
                uint64_t sceneVersion, const FrameScene& scene);

    // Null before Create.
    const PhotonMap* Map() const { return map.get(); }
    // The first light as the last pass that stored photons used it; after
    // Create and Release it differs from every real light.
    const SceneLight& AppliedLight() const { return appliedLight; }

private:
    void ForgetAppliedLight();

    std::unique_ptr<PhotonMap> map;
    std::vector<Vec3> directions;
    SceneLight appliedLight;
    PhotonGeometry traced;
};

} // namespace rt
