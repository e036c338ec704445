/*
 * Compares every field of two lights with NaN-aware float tests, so a change in any single field
 * makes the photons stale.
 */
#include "gi/LightChanged.h"

#include <cmath>

namespace rt {

namespace {

// A plain != would call two NaNs different and retrace every frame. A NaN against a number still
// differs, and -0 against +0 counts as equal.
bool Differs(float a, float b) { return a != b && !(std::isnan(a) && std::isnan(b)); }

bool Differs(Vec3 a, Vec3 b) { return Differs(a.x, b.x) || Differs(a.y, b.y) || Differs(a.z, b.z); }

bool Differs(const Colour& a, const Colour& b) {
    return Differs(a.r, b.r) || Differs(a.g, b.g) || Differs(a.b, b.b) ||
           Differs(a.a, b.a);
}

} // namespace

bool LightChanged(const SceneLight& applied, const SceneLight& current) {
    return Differs(applied.position, current.position) ||
           Differs(applied.ambient, current.ambient) ||
           Differs(applied.diffuse, current.diffuse) ||
           Differs(applied.specular, current.specular) || Differs(applied.rim, current.rim) ||
           Differs(applied.back, current.back) || applied.castShadows != current.castShadows ||
           Differs(applied.areaRadius, current.areaRadius) ||
           Differs(applied.shadowOffset, current.shadowOffset) ||
           Differs(applied.intensity, current.intensity) ||
           Differs(applied.indirectStrength, current.indirectStrength) ||
           Differs(applied.photonRange, current.photonRange);
}

} // namespace rt
