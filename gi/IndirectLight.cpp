/*
 * Owns the photon map and its emission directions, and decides each frame whether to retrace.
 * Update traces only when the first light or the drawn geometry changed since the last pass that
 * stored photons.
 */
#include "gi/IndirectLight.h"

#include <limits>

#include "gi/EmissionDirections.h"
#include "gi/LightChanged.h"
#include "gi/PhotonPass.h"

namespace rt {

void IndirectLight::Create(int32_t photons) {
    Release();
    try {
        // One slot more than the photons, because the kd-tree's heap order starts at slot 1.
        map = std::make_unique<PhotonMap>(photons + 1);
        // Directions are appended, so the Release above must already have emptied them.
        MakeEmissionDirections(photons / kPhotonsPerPath, directions);
    } catch (...) {
        // A failed allocation leaves neither a map nor a partly filled direction list.
        Release();
        throw;
    }
}

void IndirectLight::Release() {
    map.reset();
    directions.clear();
    traced = {};
    ForgetAppliedLight();
}

void IndirectLight::ForgetAppliedLight() {
    constexpr float lowest = std::numeric_limits<float>::lowest();
    appliedLight.position = {lowest, lowest, lowest};
    appliedLight.indirectStrength = lowest;
}

bool IndirectLight::Update(const TriangleSoup& soup, std::span<const DrawnMesh> drawn,
                           uint64_t sceneVersion, const FrameScene& scene) {
    if (!map || scene.lights.empty() || scene.meshDraws.empty()) return false;
    const SceneLight& light = scene.lights.front();
    // Written so that a NaN strength counts as above the threshold.
    if (light.indirectStrength <= kIndirectStrengthThreshold) return false;
    if (!LightChanged(appliedLight, light) && !traced.Differs(sceneVersion, drawn)) return false;
    if (!TracePhotons(*map, directions, {soup, drawn, light})) return false;
    // Light and geometry are remembered only after a pass that stored photons, so a failed pass is
    // tried again next frame.
    appliedLight = light;
    traced.Remember(sceneVersion, drawn);
    return true;
}

} // namespace rt
