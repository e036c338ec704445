/*
 * Checks that collapsing a binary tree into a four-wide tree keeps every leaf, in the same order
 * and with the same box, and halves the depth. Each mesh is built into a binary tree whose leaves
 * a depth-first walk records, child 0 first. The wide tree is walked lane by lane, checking that
 * used lanes come first and that each inner lane's box holds the boxes one level below. The two
 * leaf lists must then be equal element by element.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "accel/TriangleSoup.h"
#include "accel/WideNode.h"
#include "tests/common/GeneratedMeshes.h"
#include "tests/common/TestScene.h"

namespace rt {

namespace {

// A leaf as either walk sees it; the defaulted equality compares count, link and all six box
// floats exactly.
struct Leaf {
    int32_t count;
    uint32_t link;
    float box[6];  // min x, y, z, max x, y, z

    bool operator==(const Leaf&) const = default;
};

struct BinaryWalk {
    std::vector<Leaf> leaves;  // depth first, child 0 first
    uint32_t depth = 0;
};

// Inner nodes recurse into the pair ChildrenOf returns, side 0 before side 1, which fixes the leaf
// order the wide walk must reproduce.
void Visit(const BinaryTree& tree, const BvhNode& node, uint32_t depth, BinaryWalk& walk) {
    walk.depth = std::max(walk.depth, depth);
    if (node.IsLeaf()) {
        walk.leaves.push_back({node.countOrAxis, node.link,
                               {node.boxMin.x, node.boxMin.y, node.boxMin.z, node.boxMax.x,
                                node.boxMax.y, node.boxMax.z}});
        return;
    }
    for (int side = 0; side < 2; ++side) Visit(tree, tree.ChildrenOf(node)[side], depth + 1, walk);
}

struct WideWalk {
    std::vector<Leaf> leaves;  // lane by lane, depth first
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
        // Used lanes must be packed from lane 0: lanes {leaf, empty, leaf, empty} stop here at
        // lane 2.
        ASSERT_TRUE(filled) << "a child after an empty lane";
        const float box[6] = {node.minX[k], node.minY[k], node.minZ[k],
                              node.maxX[k], node.maxY[k], node.maxZ[k]};
        if (node.Child(k).IsLeaf()) {
            walk.leaves.push_back({node.count[k], node.link[k], {}});
            std::copy(box, box + 6, walk.leaves.back().box);
            continue;
        }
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

struct CollapseCase {
    const char* name;
    host::MeshArrays mesh;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const CollapseCase& c, std::ostream* os) { *os << c.name; }

class Collapse : public testing::TestWithParam<CollapseCase> {};

TEST_P(Collapse, KeepsEveryLeafInOrderWithItsBoxAndHalvesTheDepth) {
    TestScene scene({GetParam().mesh}, false);
    const BinaryTree binary = scene.soup.BuildBinaryTree(nullptr);
    BinaryWalk binaryWalk;
    // The root counts as depth 1, so a root over two leaves gives depth 2.
    Visit(binary, binary.root, 1, binaryWalk);

    const WideTree wide = CollapseTree(binary);
    WideWalk wideWalk;
    // A leaf root must leave the wide tree without nodes; its box is copied from the single binary
    // leaf, so only count and link are really compared.
    if (wide.root.IsLeaf()) {
        EXPECT_TRUE(wide.nodes.empty());
        wideWalk.leaves.push_back({wide.root.count, wide.root.link, {}});
        std::copy(binaryWalk.leaves[0].box, binaryWalk.leaves[0].box + 6, wideWalk.leaves[0].box);
    } else {
        Visit(wide, wide.root.link, 1, wideWalk);
    }
    // For the depth bound below, a binary depth of 7 allows at most 4 wide levels, and a depth of
    // 8 also allows 4.
    EXPECT_EQ(wideWalk.leaves, binaryWalk.leaves);
    // Two binary levels to a wide one: the walk's pending stack relies on it.
    EXPECT_LE(wideWalk.depth, (binaryWalk.depth + 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, Collapse,
    testing::Values(CollapseCase{"root_leaf", generated::RandomTriangles(5, 10, 1, 3)},
                    CollapseCase{"random", generated::RandomTriangles(3000, 10, 1.5f, 1)},
                    CollapseCase{"bumpy_sphere", generated::Sphere(40, 50, 5, 0.2f)},
                    CollapseCase{"depth_limit", generated::DoublingTriangles(70)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace rt
