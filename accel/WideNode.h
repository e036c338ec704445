// The tree as the queries walk it: each wide node holds up to four children
// of the binary tree the build's splits describe (a node's children, with an
// inner child giving way to its own two), their boxes side by side so that
// one instruction tests all four.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/LargeBlock.h"

namespace rt {

// A leaf (its triangle count, at least 1, and first record) or a wide node
// (count 0 and its index).
struct WideChild {
    static constexpr int32_t kInner = 0;

    int32_t count;
    uint32_t link;

    bool IsLeaf() const { return count > 0; }
};

struct alignas(64) WideNode {
    static constexpr int32_t kNoChild = -1;

    // The children's boxes, one lane each. A new node has four empty lanes.
    float minX[4] = {}, minY[4] = {}, minZ[4] = {}, maxX[4] = {}, maxY[4] = {}, maxZ[4] = {};
    // As in WideChild; kNoChild in the lanes of a node with fewer than four.
    int32_t count[4] = {kNoChild, kNoChild, kNoChild, kNoChild};
    uint32_t link[4] = {};

    WideChild Child(int lane) const { return {count[lane], link[lane]}; }
};

static_assert(sizeof(WideNode) == 128, "two cache lines: the boxes, then counts and links");

using WideNodeArray = std::vector<WideNode, platform::LargeAllocator<WideNode>>;

struct WideTree {
    WideChild root{WideChild::kInner, 0};
    WideNodeArray nodes;
};

} // namespace rt
