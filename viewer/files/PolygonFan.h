// A polygon whose corners arrive one at a time, split into a fan of
// triangles around its first corner, as assimp splits convex polygons.
#pragma once

#include <cstdint>
#include <vector>

namespace viewer {

class PolygonFan {
public:
    explicit PolygonFan(std::vector<uint32_t>& triangles) : triangles(triangles) {}

    void Add(uint32_t vertex) {
        if (count == 0) first = vertex;
        if (count >= 2) triangles.insert(triangles.end(), {first, previous, vertex});
        previous = vertex;
        ++count;
    }

private:
    std::vector<uint32_t>& triangles;
    uint32_t first = 0, previous = 0, count = 0;
};

} // namespace viewer
