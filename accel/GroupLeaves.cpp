// The build's leaves regrouped under wide nodes by surface-area cost, binned
// as in Wald, "On fast Construction of SAH-based Bounding Volume
// Hierarchies" (2007). The build's own splits decide which triangles share a
// leaf; how the leaves are grouped above them decides only how many boxes a
// walk tests before it finds them, and a spatial-median hierarchy tests far
// more than one grouped by cost.
#include <algorithm>
#include <cmath>
#include <utility>

#include "accel/TreeDepth.h"
#include "accel/WideNode.h"
#include "base/Bounds3.h"

namespace rt {

namespace {

constexpr int kBins = 16;
// Wide levels grouped by cost; below them each group is quartered by count,
// which ends within 16 more levels for any count of leaves, so a walk meets
// at most kMaxTreeDepth wide levels, as its stack requires.
constexpr uint32_t kCostDepth = kMaxTreeDepth - 18;

// A box that takes in a NaN bound keeps it: a leaf whose box starts at a NaN
// corner does not say where its other triangles lie along that axis, and a
// NaN bound is one the box test never rejects on.
float Lower(float a, float b) { return a < b || a != a ? a : b; }
float Upper(float a, float b) { return a > b || a != a ? a : b; }

struct Box {
    Vec3 min{Bounds3::kInfinity, Bounds3::kInfinity, Bounds3::kInfinity};
    Vec3 max{-Bounds3::kInfinity, -Bounds3::kInfinity, -Bounds3::kInfinity};

    void Extend(const Box& other) {
        for (int a = 0; a < 3; ++a) {
            min[a] = Lower(min[a], other.min[a]);
            max[a] = Upper(max[a], other.max[a]);
        }
    }
    // Half the surface area, the part of the cost that matters; NaN for a
    // box with a NaN bound, which no comparison then prefers.
    float HalfArea() const {
        const Vec3 d = max - min;
        return d.x * d.y + d.y * d.z + d.z * d.x;
    }
};

Box BoxOf(const BvhNode& leaf) { return {leaf.boxMin, leaf.boxMax}; }

// A run of leaves that becomes one lane of a wide node.
struct Group {
    uint32_t begin = 0, end = 0;
    Box box;

    uint32_t Size() const { return end - begin; }
};

class Grouping {
public:
    Grouping(std::vector<BvhNode>& leaves, WideNodeArray& nodes) : leaves(leaves), nodes(nodes) {}

    // The wide node over `group` (two leaves or more), its groups below it
    // first made, depth first. Answers its index.
    uint32_t AddNode(const Group& group, uint32_t depth) {
        Group lanes[4] = {group};
        int used = 1;
        // Split the group with the largest box until four lanes are full
        // (past the levels grouped by cost, the one with the most leaves).
        while (used < 4) {
            int next = -1;
            for (int k = 0; k < used; ++k)
                if (lanes[k].Size() > 1 && (next < 0 || SplitsBefore(lanes[k], lanes[next], depth)))
                    next = k;
            if (next < 0) break;
            const auto [front, back] = Split(lanes[next], depth);
            lanes[next] = front;
            lanes[used++] = back;
        }

        const auto index = static_cast<uint32_t>(nodes.size());
        nodes.emplace_back();
        WideNode wide{};
        for (int k = 0; k < 4; ++k) {
            if (k >= used) {
                wide.count[k] = WideNode::kNoChild;
                continue;
            }
            const Group& lane = lanes[k];
            wide.minX[k] = lane.box.min.x;
            wide.minY[k] = lane.box.min.y;
            wide.minZ[k] = lane.box.min.z;
            wide.maxX[k] = lane.box.max.x;
            wide.maxY[k] = lane.box.max.y;
            wide.maxZ[k] = lane.box.max.z;
            if (lane.Size() == 1) {
                const BvhNode& leaf = leaves[lane.begin];
                wide.count[k] = leaf.countOrAxis;
                wide.link[k] = leaf.link;
            } else {
                wide.count[k] = WideChild::kInner;
                wide.link[k] = AddNode(lane, depth + 1);
            }
        }
        nodes[index] = wide;
        return index;
    }

    Group All() const {
        Group all{0, static_cast<uint32_t>(leaves.size()), {}};
        for (const BvhNode& leaf : leaves) all.box.Extend(BoxOf(leaf));
        return all;
    }

private:
    struct Bin {
        Box box;
        uint32_t triangles = 0;
    };

    static bool SplitsBefore(const Group& a, const Group& b, uint32_t depth) {
        if (depth >= kCostDepth) return a.Size() > b.Size();
        return !(a.box.HalfArea() <= b.box.HalfArea());
    }

    // Two groups of at least one leaf each, by the least cost over the bins
    // of the leaves' centres along each axis; halved by count where the
    // centres do not spread or the tree grows too deep.
    std::pair<Group, Group> Split(const Group& group, uint32_t depth) {
        uint32_t mid = group.begin + group.Size() / 2;
        if (depth < kCostDepth) {
            const uint32_t costMid = SplitByCost(group);
            if (costMid != group.begin) mid = costMid;
        }
        Group front{group.begin, mid, {}}, back{mid, group.end, {}};
        for (uint32_t i = front.begin; i < front.end; ++i) front.box.Extend(BoxOf(leaves[i]));
        for (uint32_t i = back.begin; i < back.end; ++i) back.box.Extend(BoxOf(leaves[i]));
        return {front, back};
    }

    // Reorders the group's leaves so that the cheapest split's front comes
    // first; answers where the back begins, or group.begin when no split
    // along the bins has a finite cost.
    uint32_t SplitByCost(const Group& group) {
        Vec3 low(Bounds3::kInfinity, Bounds3::kInfinity, Bounds3::kInfinity);
        Vec3 high = -low;
        for (uint32_t i = group.begin; i < group.end; ++i) {
            const Vec3 centre = Centre(leaves[i]);
            low = Min(low, centre);
            high = Max(high, centre);
        }
        float scale[3];
        for (int a = 0; a < 3; ++a) {
            const float extent = high[a] - low[a];
            scale[a] = extent > 0 ? kBins / extent : 0;
        }

        Bin bins[3][kBins];
        for (uint32_t i = group.begin; i < group.end; ++i) {
            const Vec3 centre = Centre(leaves[i]);
            const Box box = BoxOf(leaves[i]);
            for (int a = 0; a < 3; ++a) {
                Bin& bin = bins[a][BinOf(centre[a], low[a], scale[a])];
                bin.box.Extend(box);
                bin.triangles += static_cast<uint32_t>(leaves[i].countOrAxis);
            }
        }

        float bestCost = Bounds3::kInfinity;
        int bestAxis = -1, bestBin = 0;
        for (int a = 0; a < 3; ++a) {
            if (scale[a] == 0) continue;
            // The cost of the back from each bin on, then sweep the front.
            float backCost[kBins];
            Box back;
            uint32_t backTriangles = 0;
            for (int b = kBins - 1; b > 0; --b) {
                back.Extend(bins[a][b].box);
                backTriangles += bins[a][b].triangles;
                backCost[b] = backTriangles == 0 ? 0 : back.HalfArea() * float(backTriangles);
            }
            Box front;
            uint32_t frontTriangles = 0;
            for (int b = 1; b < kBins; ++b) {
                front.Extend(bins[a][b - 1].box);
                frontTriangles += bins[a][b - 1].triangles;
                if (frontTriangles == 0) continue;
                const float cost = front.HalfArea() * float(frontTriangles) + backCost[b];
                if (cost < bestCost) {
                    bestCost = cost;
                    bestAxis = a;
                    bestBin = b;
                }
            }
        }
        if (bestAxis < 0) return group.begin;
        const auto first = leaves.begin() + group.begin;
        const auto back = std::partition(first, leaves.begin() + group.end, [&](const BvhNode& leaf) {
            return BinOf(Centre(leaf)[bestAxis], low[bestAxis], scale[bestAxis]) < bestBin;
        });
        return group.begin + static_cast<uint32_t>(back - first);
    }

    // Twice the centre, which orders the same.
    static Vec3 Centre(const BvhNode& leaf) { return leaf.boxMin + leaf.boxMax; }

    // A NaN centre falls in the first bin.
    static int BinOf(float centre, float low, float scale) {
        const float at = (centre - low) * scale;
        if (!(at > 0)) return 0;
        return at < float(kBins - 1) ? static_cast<int>(at) : kBins - 1;
    }

    std::vector<BvhNode>& leaves;
    WideNodeArray& nodes;
};

void CollectLeaves(const BinaryTree& tree, const BvhNode& node, std::vector<BvhNode>& leaves) {
    if (node.IsLeaf()) {
        leaves.push_back(node);
        return;
    }
    for (const BvhNode& child : tree.nodePairs[node.link].child) CollectLeaves(tree, child, leaves);
}

} // namespace

WideTree GroupLeaves(const BinaryTree& tree) {
    WideTree wide;
    if (tree.root.IsLeaf()) {
        wide.root = {tree.root.countOrAxis, tree.root.link};
        return wide;
    }
    std::vector<BvhNode> leaves;
    leaves.reserve(tree.nodePairs.size() + 1);  // a binary tree's leaves: one more than its pairs
    CollectLeaves(tree, tree.root, leaves);
    // Every wide node has two lanes or more; the spare room is never touched.
    wide.nodes.reserve(leaves.size() - 1);
    Grouping grouping(leaves, wide.nodes);
    wide.root = {WideChild::kInner, grouping.AddNode(grouping.All(), 1)};
    return wide;
}

} // namespace rt
