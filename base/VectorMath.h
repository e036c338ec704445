// Vector helpers of shading beyond those of Vec3.
#pragma once

#include "base/Vec3.h"

namespace rt {

// d mirrored about the plane with normal n, normalised like Normalize.
inline Vec3 Reflect(Vec3 d, Vec3 n) { return Normalize(d - n * (2.0f * Dot(d, n))); }

} // namespace rt
