// One node of the bounding volume hierarchy over the soup's records: its box
// and either its two children or its run of records.
#pragma once

#include <cstdint>

#include "accel/TriangleRef.h"
#include "base/Vec3.h"

// Layout, 36 bytes: boxMin and boxMax (six floats), countOrAxis, link.
// Packed to 4 bytes so that the pointer follows the integer directly: a node
// is no larger than its data, and the two children of a node, allocated side
// by side (72 bytes), bring both boxes into the cache together.
#pragma pack(push, 4)
struct BvhNode {
    Vec3 boxMin;  // smallest corner coordinates, minus a margin
    Vec3 boxMax;  // largest, plus the margin
    // Leaf: the number of triangles (at least 1). Inner node: ~axis of the
    // split (-1 x, -2 y, -3 z). A new node is -1 with no link.
    int32_t countOrAxis = -1;
    union {
        BvhNode* children = nullptr;  // inner node: an array of exactly two
        TriangleRef* firstTriangle;   // leaf: its first record in the soup
    };

    BvhNode() = default;
    BvhNode(const BvhNode&) = delete;
    BvhNode& operator=(const BvhNode&) = delete;
    // Deletes the subtree; a leaf's records belong to the soup.
    ~BvhNode() {
        if (countOrAxis < 0) delete[] children;
    }

    bool IsLeaf() const { return countOrAxis >= 0; }
    int Axis() const { return ~countOrAxis; }
    uint32_t TriangleCount() const { return static_cast<uint32_t>(countOrAxis); }
    // By value: the packed pointer is not 8-byte aligned, so no reference
    // may bind to it.
    BvhNode* Children() const { return children; }
    TriangleRef* FirstTriangle() const { return firstTriangle; }
};
#pragma pack(pop)

static_assert(sizeof(BvhNode) == 36, "the node record is six floats, an integer and a pointer");
