// Meshes made in code for the acceleration tests and benchmarks.
#pragma once

#include <cstdint>
#include <span>

#include "accel/TriangleCorners.h"
#include "host/Mesh.h"

namespace generated {

// One mesh of the given triangles, each with three vertices of its own.
host::MeshArrays FromTriangles(std::span<const rt::TriangleCorners> triangles);

// `count` triangles of random shape, size up to `size`, scattered in the cube
// [-spread, spread]^3; overlapping and intersecting one another.
host::MeshArrays RandomTriangles(uint32_t count, float spread, float size, uint32_t seed);

// A closed sphere of shared vertices around the origin, corners counter-
// clockwise seen from outside; `bumps` > 0 ripples its surface by that share
// of the radius. 2 * segments * (rings - 1) triangles.
host::MeshArrays Sphere(uint32_t rings, uint32_t segments, float radius, float bumps);

// The closed cube [-half, half]^3, twelve triangles, counter-clockwise seen
// from outside.
host::MeshArrays Cube(float half);

// `count` thin triangles at x = 2^i (i = 0 .. count - 1), each with its
// interior point (1.002 x, 0.2, 0): every spatial-median split cuts off only
// the largest, so a tree over 70 of them is as deep as the limit allows.
host::MeshArrays DoublingTriangles(int count);

} // namespace generated
