// Normalising and reflecting directions with the length taken in double
// precision, so that tiny vectors keep their direction.
#pragma once

#include <cmath>

#include "accel/Vec3.h"

// Below this length a vector is left as it is rather than divided.
inline constexpr double kSmallestLength = 2.2250738585072014e-308;

inline Vec3 Normalize(Vec3 v) {
    const double length =
        std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    if (!(length >= kSmallestLength)) return v;
    return {float(v.x / length), float(v.y / length), float(v.z / length)};
}

// d mirrored about the plane with normal n, normalised.
inline Vec3 Reflect(Vec3 d, Vec3 n) { return Normalize(d - n * (2.0f * Dot(d, n))); }
