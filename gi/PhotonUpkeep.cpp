/*
 * Each frame, decides whether to retrace the photon map from the first light. A pass that stores
 * photons records the light and geometry it used.
 */
#include "gi/PhotonUpkeep.h"

#include "gi/LightChanged.h"
#include "gi/PhotonPass.h"

void UpdatePhotonMap(PhotonMap& map, std::span<const Vec3> directions, const TriangleSoup& soup,
                     std::span<const DrawnMesh> drawn, uint64_t sceneVersion, FrameScene& scene,
                     PhotonGeometry& traced) {
    if (scene.lights.empty() || scene.meshDraws.empty()) return;
    // Only the first light in the list casts photons.
    const SceneLight& light = scene.lights.front();
    // Written so that a NaN strength counts as above the threshold.
    if (light.indirectStrength <= kIndirectStrengthThreshold) return;
    // A retrace needs either a changed light or changed drawn geometry since the last recorded
    // pass.
    if (!LightChanged(scene.appliedLight, light) && !traced.Differs(sceneVersion, drawn))
        return;
    if (!TracePhotons(map, directions, {soup, drawn, light})) return;
    scene.appliedLight = light;
    traced.Remember(sceneVersion, drawn);
}
