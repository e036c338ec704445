// An axis-aligned box around a set of points; empty until the first point.
#pragma once

#include <limits>

#include "base/Vec3.h"

namespace viewer {

struct Bounds {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Vec3 min{kInfinity, kInfinity, kInfinity};
    Vec3 max{-kInfinity, -kInfinity, -kInfinity};

    void Extend(Vec3 p) {
        min = {p.x < min.x ? p.x : min.x, p.y < min.y ? p.y : min.y, p.z < min.z ? p.z : min.z};
        max = {p.x > max.x ? p.x : max.x, p.y > max.y ? p.y : max.y, p.z > max.z ? p.z : max.z};
    }
    bool Empty() const { return min.x > max.x; }
    Vec3 Centre() const { return (min + max) * 0.5f; }
    // Half the diagonal: the radius of the sphere around the box's centre
    // that holds the whole box.
    float Radius() const { return Length(max - min) * 0.5f; }
};

} // namespace viewer
