// The frame's photon upkeep: the photon map is traced anew, before the
// picture, when indirect light is wanted and the first light or the geometry
// under the photons changed since the last successful pass.
#pragma once

#include <cstdint>
#include <span>

#include "accel/TriangleSoup.h"
#include "gi/PhotonGeometry.h"
#include "gi/PhotonMap.h"
#include "scene/FrameScene.h"
#include "surface/DrawnMesh.h"

// After a pass that stores photons, scene.appliedLight and traced hold what
// it used; after one that stores none they stay, so the next frame tries
// again.
// `drawn` is scene's draws resolved for soup's meshes.
void UpdatePhotonMap(PhotonMap& map, std::span<const Vec3> directions, const TriangleSoup& soup,
                     std::span<const DrawnMesh> drawn, uint64_t sceneVersion, FrameScene& scene,
                     PhotonGeometry& traced);
