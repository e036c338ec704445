// An axis-aligned box: empty until the first point, then the smallest box
// around every point and box taken in. Built with Min and Max, so a NaN
// coordinate taken in is left out, and one the box starts with stays.
#pragma once

#include <limits>

#include "base/Vec3.h"

namespace rt {

struct Bounds3 {
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Vec3 min{kInfinity, kInfinity, kInfinity};
    Vec3 max{-kInfinity, -kInfinity, -kInfinity};

    constexpr void Extend(Vec3 point) {
        min = Min(min, point);
        max = Max(max, point);
    }
    constexpr void Extend(const Bounds3& box) {
        min = Min(min, box.min);
        max = Max(max, box.max);
    }
    // Nothing taken in yet. Only x is looked at: Extend moves the axes
    // together, except past a NaN coordinate.
    constexpr bool Empty() const { return min.x > max.x; }
    constexpr Vec3 Centre() const { return (min + max) * 0.5f; }
    // Half the diagonal: the radius of the sphere around the centre that
    // holds the whole box.
    float Radius() const { return Length(max - min) * 0.5f; }
};

} // namespace rt
