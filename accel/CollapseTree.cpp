#include "accel/WideNode.h"

namespace rt {

namespace {

// The lanes of a wide node for `inner`: its children, an inner child giving
// way to its own two. Answers how many.
int LanesOf(const BinaryTree& tree, const BvhNode& inner, BvhNode (&lanes)[4]) {
    int used = 0;
    for (int side = 0; side < 2; ++side) {
        const BvhNode& child = tree.ChildrenOf(inner)[side];
        if (child.IsLeaf()) {
            lanes[used++] = child;
        } else {
            lanes[used++] = tree.ChildrenOf(child)[0];
            lanes[used++] = tree.ChildrenOf(child)[1];
        }
    }
    return used;
}

uint32_t CountWideNodes(const BinaryTree& tree, const BvhNode& inner) {
    BvhNode lanes[4];
    const int used = LanesOf(tree, inner, lanes);
    uint32_t count = 1;
    for (int k = 0; k < used; ++k)
        if (!lanes[k].IsLeaf()) count += CountWideNodes(tree, lanes[k]);
    return count;
}

// Each node of the binary tree lies in exactly one lane of one wide node:
// two levels of the binary tree per wide level.
uint32_t AddWideNode(const BinaryTree& tree, const BvhNode& inner, WideNodeArray& nodes) {
    BvhNode lanes[4];
    const int used = LanesOf(tree, inner, lanes);
    const auto index = static_cast<uint32_t>(nodes.size());
    nodes.emplace_back();
    WideNode wide{};
    for (int k = 0; k < 4; ++k) {
        if (k >= used) {
            wide.count[k] = WideNode::kNoChild;
            continue;
        }
        const BvhNode& child = lanes[k];
        wide.minX[k] = child.boxMin.x;
        wide.minY[k] = child.boxMin.y;
        wide.minZ[k] = child.boxMin.z;
        wide.maxX[k] = child.boxMax.x;
        wide.maxY[k] = child.boxMax.y;
        wide.maxZ[k] = child.boxMax.z;
        wide.count[k] = child.IsLeaf() ? child.countOrAxis : WideChild::kInner;
        wide.link[k] = child.IsLeaf() ? child.link : AddWideNode(tree, child, nodes);
    }
    nodes[index] = wide;
    return index;
}

} // namespace

WideTree CollapseTree(const BinaryTree& tree) {
    WideTree wide;
    if (tree.root.IsLeaf()) {
        wide.root = {tree.root.countOrAxis, tree.root.link};
        return wide;
    }
    // Counted first, so that the nodes take no more room than they fill.
    wide.nodes.reserve(CountWideNodes(tree, tree.root));
    wide.root = {WideChild::kInner, AddWideNode(tree, tree.root, wide.nodes)};
    return wide;
}

} // namespace rt
