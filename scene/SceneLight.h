// One light of a frame, as the host recorded it. Only the first light of a
// frame shines.
#pragma once

#include "base/Colour.h"
#include "base/Vec3.h"

namespace rt {

struct SceneLight {
    Vec3 position;
    Colour ambient;
    Colour diffuse;
    Colour specular;
    Colour rim;
    Colour back;
    bool castShadows = false;
    float areaRadius = 0;
    // Twice what the host passed: how far secondary rays start off the
    // surface, and how short of it shadow rays stop.
    float shadowOffset = 0;
    float intensity = 0;
    // Indirect light is computed only while this exceeds 0.017.
    float indirectStrength = 0;
    float photonRange = 0;
};

// The indirect strength above which indirect light is on.
inline constexpr float kIndirectStrengthThreshold = 0.017f;

} // namespace rt
