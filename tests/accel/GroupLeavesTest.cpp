/*
 * Checks that grouping a binary tree's leaves into a four-wide tree keeps each leaf exactly once
 * with its count and box, and stays within kMaxTreeDepth wide levels. Leaf order may differ, so
 * both lists are sorted by link before the comparison. The wide walk checks lane packing and box
 * containment as it goes. A hand-built chain 240 binary levels deep, its leaf boxes doubling in
 * size, checks the depth bound on a tree whose cost splits would go deep.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "accel/TreeDepth.h"
#include "accel/TriangleSoup.h"
#include "accel/WideNode.h"
#include "tests/common/GeneratedMeshes.h"
#include "tests/common/TestScene.h"

namespace rt {

namespace {

struct Leaf {
    int32_t count;
    uint32_t link;
    float box[6];  // min x, y, z, max x, y, z

    bool operator==(const Leaf&) const = default;
    // Sorting by link lines the two lists up, as long as no two leaves share a link.
    bool operator<(const Leaf& other) const { return link < other.link; }
};

// Gathers binary leaves depth-first; the sort discards their order, and only the wide depth is
// bounded here.
void Visit(const BinaryTree& tree, const BvhNode& node, std::vector<Leaf>& leaves) {
    if (node.IsLeaf()) {
        leaves.push_back({node.countOrAxis, node.link,
                          {node.boxMin.x, node.boxMin.y, node.boxMin.z, node.boxMax.x,
                           node.boxMax.y, node.boxMax.z}});
        return;
    }
    for (int side = 0; side < 2; ++side) Visit(tree, tree.ChildrenOf(node)[side], leaves);
}

struct WideWalk {
    std::vector<Leaf> leaves;
    uint32_t depth = 0;        // in wide nodes
};

void Visit(const WideTree& tree, uint32_t index, uint32_t depth, WideWalk& walk) {
    walk.depth = std::max(walk.depth, depth);
    const WideNode& node = tree.nodes[index];
    bool filled = true;  // the lanes in use come first
    for (int k = 0; k < 4; ++k) {
        if (node.count[k] == WideNode::kNoChild) {
            filled = false;
            continue;
        }
        // A used lane after an empty one fails: lanes are expected packed from lane 0.
        ASSERT_TRUE(filled) << "a child after an empty lane";
        const float box[6] = {node.minX[k], node.minY[k], node.minZ[k],
                              node.maxX[k], node.maxY[k], node.maxZ[k]};
        if (node.Child(k).IsLeaf()) {
            walk.leaves.push_back({node.count[k], node.link[k], {}});
            std::copy(box, box + 6, walk.leaves.back().box);
            continue;
        }
        // A lane that is neither empty nor a leaf must carry the inner marker as its count.
        ASSERT_EQ(node.count[k], WideChild::kInner);
        // Every box below lies inside this one.
        const WideNode& below = tree.nodes[node.link[k]];
        for (int j = 0; j < 4; ++j) {
            if (below.count[j] == WideNode::kNoChild) continue;
            EXPECT_GE(below.minX[j], box[0]);
            EXPECT_GE(below.minY[j], box[1]);
            EXPECT_GE(below.minZ[j], box[2]);
            EXPECT_LE(below.maxX[j], box[3]);
            EXPECT_LE(below.maxY[j], box[4]);
            EXPECT_LE(below.maxZ[j], box[5]);
        }
        Visit(tree, node.link[k], depth + 1, walk);
    }
}

struct GroupCase {
    const char* name;
    host::MeshArrays mesh;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class Group : public testing::TestWithParam<GroupCase> {};

TEST_P(Group, KeepsEveryLeafOnceWithItsBoxWithinTheWalksDepth) {
    TestScene scene({GetParam().mesh}, false);
    const BinaryTree binary = scene.soup.BuildBinaryTree(nullptr);
    std::vector<Leaf> binaryLeaves;
    Visit(binary, binary.root, binaryLeaves);

    const WideTree wide = GroupLeaves(binary);
    WideWalk wideWalk;
    // A leaf root must leave the wide tree without nodes; its box comes from the single binary
    // leaf, so count and link are what is compared.
    if (wide.root.IsLeaf()) {
        EXPECT_TRUE(wide.nodes.empty());
        wideWalk.leaves.push_back({wide.root.count, wide.root.link, {}});
        std::copy(binaryLeaves[0].box, binaryLeaves[0].box + 6, wideWalk.leaves[0].box);
    } else {
        Visit(wide, wide.root.link, 1, wideWalk);
    }
    std::sort(binaryLeaves.begin(), binaryLeaves.end());
    std::sort(wideWalk.leaves.begin(), wideWalk.leaves.end());
    EXPECT_EQ(wideWalk.leaves, binaryLeaves);
    // The walk's pending stack relies on it.
    EXPECT_LE(wideWalk.depth, kMaxTreeDepth);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, Group,
    testing::Values(GroupCase{"root_leaf", generated::RandomTriangles(5, 10, 1, 3)},
                    GroupCase{"random", generated::RandomTriangles(3000, 10, 1.5f, 1)},
                    GroupCase{"bumpy_sphere", generated::Sphere(40, 50, 5, 0.2f)},
                    GroupCase{"depth_limit", generated::DoublingTriangles(70)}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaves along a doubling chain: cost splits peel off a leaf or two per
// level, and far more levels than the walk allows would follow.
TEST(GroupLeaves, StaysWithinTheWalksDepthWhenCostWouldNot) {
    constexpr int kLeaves = 240;
    BinaryTree binary;
    BvhNode* inner = &binary.root;
    binary.nodePairs.reserve(kLeaves);
    for (int i = 0; i < kLeaves; ++i) {
        // Leaf i spans x from 2^(i - 120) to 1.5 times that, each box twice as wide as the one
        // before: leaf 120 spans [1, 1.5], leaf 121 spans [2, 3].
        const float x = std::ldexp(1.0f, i - kLeaves / 2);
        const BvhNode leaf{Vec3(x, 0, 0), 1, Vec3(x * 1.5f, 1, 1), uint32_t(i)};
        // The last leaf fills the chain's final slot itself, giving 240 leaves under 239 inner
        // nodes.
        if (i == kLeaves - 1) {
            *inner = leaf;
            break;
        }
        // This node becomes inner, linked to the pair pushed next, whose child 0 is leaf i and
        // child 1 the rest of the chain.
        inner->countOrAxis = ~0;
        inner->link = uint32_t(binary.nodePairs.size());
        binary.nodePairs.push_back({{leaf, BvhNode{}}});
        inner = &binary.nodePairs.back().child[1];
    }

    const WideTree wide = GroupLeaves(binary);
    WideWalk walk;
    // The root is walked from its link, with no leaf-root case.
    Visit(wide, wide.root.link, 1, walk);
    // Only the leaf count is checked here; the parameterised test compares boxes.
    EXPECT_EQ(walk.leaves.size(), size_t(kLeaves));
    EXPECT_LE(walk.depth, kMaxTreeDepth);
}

} // namespace

} // namespace rt
