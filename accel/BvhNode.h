// One node of the bounding volume hierarchy over the soup's records, as the
// build makes it: its box and either its two children or its run of records.
#pragma once

#include <cstdint>

#include "base/Vec3.h"

namespace rt {

// 32 bytes, so that the two children of a node, kept side by side as a pair,
// fill one 64-byte cache line and one load brings both boxes.
struct BvhNode {
    Vec3 boxMin;  // smallest corner coordinates, minus a margin
    // Leaf: the number of triangles (at least 1). Inner node: ~axis of the
    // split (-1 x, -2 y, -3 z). A new node is -1.
    int32_t countOrAxis = -1;
    Vec3 boxMax;  // largest, plus the margin
    // Inner node: its children's pair among the soup's node pairs. Leaf: the
    // index of its first record in the soup.
    uint32_t link = 0;

    bool IsLeaf() const { return countOrAxis >= 0; }
    int Axis() const { return ~countOrAxis; }
    uint32_t TriangleCount() const { return static_cast<uint32_t>(countOrAxis); }
};

static_assert(sizeof(BvhNode) == 32, "the node record is six floats and two integers");

struct alignas(64) BvhNodePair {
    BvhNode child[2];
};

} // namespace rt
