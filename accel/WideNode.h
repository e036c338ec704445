// The tree as the queries walk it: each wide node holds up to eight nodes
// below it in the binary tree the build's splits describe, their boxes side
// by side so that one instruction tests four of them (SSE) or all eight
// (AVX2). Eight, not four: a walk is a chain of waits on memory, one a node,
// and eight children a node make the chain about a third shorter.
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
    static constexpr int kWidth = 8;
    static constexpr int32_t kNoChild = -1;

    // The children's boxes, one lane each. A new node has only empty lanes.
    float minX[kWidth] = {}, minY[kWidth] = {}, minZ[kWidth] = {};
    float maxX[kWidth] = {}, maxY[kWidth] = {}, maxZ[kWidth] = {};
    // As in WideChild; kNoChild in the lanes of a node with fewer children.
    int32_t count[kWidth] = {kNoChild, kNoChild, kNoChild, kNoChild,
                             kNoChild, kNoChild, kNoChild, kNoChild};
    uint32_t link[kWidth] = {};

    WideChild Child(int lane) const { return {count[lane], link[lane]}; }
};

static_assert(sizeof(WideNode) == 256, "four cache lines: three of boxes, then counts and links");

using WideNodeArray = std::vector<WideNode, platform::LargeAllocator<WideNode>>;

struct WideTree {
    WideChild root{WideChild::kInner, 0};
    WideNodeArray nodes;
};

} // namespace rt
