#include "gi/PhotonUpkeep.h"

#include "display/RaytracingDrv.h"
#include "gi/PhotonPass.h"
#include "render/LightChanged.h"

void UpdatePhotonMap(PhotonMap& map, std::span<const Vec3> directions, const TriangleSoup& soup,
                     uint64_t sceneVersion, FrameScene& scene, PhotonGeometry& traced) {
    if (scene.lights.empty() || scene.meshDraws.empty()) return;
    const SceneLight& light = scene.lights.front();
    // Written so that a NaN strength counts as above the threshold.
    if (light.indirectStrength <= kIndirectStrengthThreshold) return;
    if (!LightChanged(scene.appliedLight, light) && !traced.Differs(sceneVersion, scene.meshDraws))
        return;
    if (!TracePhotons(map, directions, {soup, scene.meshDraws, light})) return;
    scene.appliedLight = light;
    traced.Remember(sceneVersion, scene.meshDraws);
}

void RaytracingDrv::UpdatePhotonMap() {
    // A failed Initialize can leave a window without a photon map.
    if (!photonMap) return;
    ::UpdatePhotonMap(*photonMap, emissionDirections, soup, highpolySceneVersion, frameScene,
                      photonGeometry);
}
