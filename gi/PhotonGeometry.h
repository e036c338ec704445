// The geometry a successful photon pass fell on: which build of the highpoly
// scene, and which meshes were drawn with which diffuse texture. The photons
// go stale when any of it changes, just as when the light changes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "scene/FrameScene.h"

using MeshDraws = decltype(FrameScene::meshDraws);

class PhotonGeometry {
public:
    // Whether the highpoly scene in its version sceneVersion, drawn as
    // draws, differs from what Remember last kept.
    bool Differs(uint64_t sceneVersion, const MeshDraws& draws) const;
    void Remember(uint64_t sceneVersion, const MeshDraws& draws);

private:
    uint64_t sceneVersion = 0;
    // In the order of the draw map, which is that of its keys.
    std::vector<std::pair<const CorvaneC_SDK_105::HostMesh*,
                          const CorvaneC_SDK_105::IGraphicsDrvTexture*>>
        drawn;
};
