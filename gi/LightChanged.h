// Whether the first light differs from the one the photon map was traced
// with, so that the photons must be traced anew.
#pragma once

#include "scene/SceneLight.h"

namespace rt {

// True when any field differs, every colour component included; two NaNs
// count as equal, so a light that carries one is not retraced every frame.
bool LightChanged(const SceneLight& applied, const SceneLight& current);

} // namespace rt
