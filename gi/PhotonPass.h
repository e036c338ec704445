// The photon tracing pass of Jensen's photon mapping: one photon from the
// first light along each emission direction, followed through up to three
// mirror bounces (a fixed depth instead of Russian roulette), and stored at
// every drawn surface it meets with its power tinted by that surface's
// diffuse texture.
#pragma once

#include <cstdint>
#include <span>

#include "accel/TriangleSoup.h"
#include "base/Colour.h"
#include "gi/PhotonMap.h"
#include "scene/SceneLight.h"
#include "surface/DrawnMesh.h"

namespace rt {

// The most photons one emitted photon leaves: at its first hit and after
// each of three bounces. The map is sized by it, so a pass never overflows.
inline constexpr int32_t kPhotonsPerPath = 4;

// What a pass reads; nothing of it changes while the pass runs.
struct PhotonScene {
    const TriangleSoup& soup;
    // By the soup's mesh index; a mesh not drawn this frame absorbs photons.
    std::span<const DrawnMesh> meshes;
    const SceneLight& light;
};

// Empties the map, shoots one photon from the light along each direction on
// all threads, stores the photons in the order of the directions (so the map
// is the same however the threads ran), and balances the map. True when any photon was stored; a
// light at a non-finite position stores none.
bool TracePhotons(PhotonMap& map, std::span<const Vec3> directions, const PhotonScene& scene);

// The photons one emitted photon leaves, in the order it leaves them.
struct PhotonPath {
    int32_t count = 0;
    Photon photons[kPhotonsPerPath];
};

// Follows one photon leaving origin along direction with the given power.
// Safe on many threads at once: only `path` is written.
void TracePhoton(PhotonPath& path, const PhotonScene& scene, Vec3 origin, Vec3 direction,
                 Colour power);

} // namespace rt
