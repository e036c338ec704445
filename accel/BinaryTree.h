// The tree as the build makes it: two children to every inner node, each
// pair side by side, in the order the build made them. The soup keeps it
// only in its wide form (WideNode), which holds the same leaves.
#pragma once

#include <vector>

#include "accel/BvhNode.h"
#include "platform/LargeBlock.h"

namespace rt {

struct BinaryTree {
    BvhNode root;
    std::vector<BvhNodePair, platform::LargeAllocator<BvhNodePair>> nodePairs;

    // An inner node's two children, side by side.
    const BvhNode* ChildrenOf(const BvhNode& node) const { return nodePairs[node.link].child; }
};

} // namespace rt
